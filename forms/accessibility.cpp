#include "forms/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "forms/widgets.h"

namespace forms {

namespace {

// Asked for each class of an object from the most derived up, so the two
// widget classes are met before their QWidget base, which Qt answers itself.
QAccessibleInterface* describeControl(const QString& className, QObject* object)
{
    if (className == QLatin1StringView(LabelWidget::staticMetaObject.className())) {
        auto* label = static_cast<LabelWidget*>(object);
        return new QAccessibleWidget(label, QAccessible::StaticText, label->caption());
    }
    if (className == QLatin1StringView(ImageWidget::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<ImageWidget*>(object), QAccessible::Graphic);
    return nullptr;
}

}  // namespace

void installAccessibility()
{
    QAccessible::installFactory(describeControl);
}

}  // namespace forms
