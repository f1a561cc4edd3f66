#include "forms/controls.h"

#include <QWidget>

#include "forms/seams.h"

namespace forms {

ResultCode Control::putVisible(Truth value)
{
    if (const auto& fault = seams::visiblePutFault()) {
        const ResultCode injected = fault(*this, value);
        if (injected < 0)
            return injected;
    }
    widget_->setVisible(value == Truth::True);
    return kOk;
}

bool Control::visible() const
{
    return !widget_->isHidden();
}

std::string_view className(ControlClass cls)
{
    switch (cls) {
    case ControlClass::CommandButton: return "CommandButton";
    case ControlClass::TextBox: return "TextBox";
    case ControlClass::Label: return "Label";
    case ControlClass::Image: return "Image";
    }
    return "Control";
}

}  // namespace forms
