/*
 * Builds a window from its description and connects it to the click handlers. The constructor
 * starts the photo decoding, makes one widget and one Control per entry, then sets the tab order,
 * the click connections and the pending pictures. Description order ties these steps together: a
 * handler's place indexes controls_, and the nth Image entry takes the nth photo.
 */
#include "forms/form.h"

#include <algorithm>
#include <array>
#include <map>

#include <QGuiApplication>
#include <QScreen>

#include "forms/cursor_file.h"
#include "forms/errors.h"
#include "forms/form_window.h"
#include "forms/photo_batch.h"
#include "forms/units.h"
#include "forms/widgets.h"

namespace forms {

namespace {

// The map's keys are views, so the characters of a path must live as long as the program. A file
// that does not parse leaves the default cursor in the map and is not parsed again.
QCursor cursorFor(std::string_view path)
{
    // Controls that name one cursor file share its one loaded cursor.
    static std::map<std::string_view, QCursor> loaded;
    if (auto it = loaded.find(path); it != loaded.end())
        return it->second;
    QCursor cursor;
    if (auto parsed = parseCursorFile(resourceBytes(path)); auto* image = std::get_if<CursorImage>(&parsed))
        cursor = makeCursor(*image);
    return loaded.emplace(path, cursor).first->second;
}

QWidget* makeButton(const ControlEntry& e, QWidget* parent) { return new ButtonWidget(e, parent); }
QWidget* makeLabel(const ControlEntry& e, QWidget* parent) { return new LabelWidget(e, parent); }
QWidget* makeImage(const ControlEntry& e, QWidget* parent) { return new ImageWidget(e, parent); }

QWidget* makeTextBox(const ControlEntry& e, QWidget* parent) { return new TextBoxWidget(e, parent); }

using WidgetFactory = QWidget* (*)(const ControlEntry&, QWidget*);
// Indexed by ControlClass.
constexpr std::array<WidgetFactory, kControlClassCount> kFactories = {makeButton, makeTextBox, makeLabel, makeImage};

// Both the tab order and the first focus ask this, so the two agree on which controls count.
bool takesFocus(ControlClass cls)
{
    return cls == ControlClass::CommandButton || cls == ControlClass::TextBox;
}

// Hidden images get a job too: leaving one out would shift the photos of all images after it.
std::vector<PhotoJob> photoJobs(std::span<const ControlEntry> entries)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    const int dpiX = screen ? qRound(screen->logicalDotsPerInchX()) : kDesignDpi;
    const int dpiY = screen ? qRound(screen->logicalDotsPerInchY()) : kDesignDpi;
    std::vector<PhotoJob> jobs;
    for (const ControlEntry& e : entries) {
        if (e.cls != ControlClass::Image)
            continue;
        // Widgets are laid out in logical pixels but photos are decoded in device pixels: 101 by
        // 75 at a ratio of 1.5 becomes 152 by 113.
        const QSize logical = twipsToPixels(e.rect, dpiX, dpiY).size();
        jobs.push_back({resourceBytes(e.props.picture),
                        QSize(qRound(logical.width() * ratio), qRound(logical.height() * ratio)), e.visible});
    }
    return jobs;
}

}  // namespace

Form::Form(const WindowDescription& description, std::span<const HandlerBinding> handlers, Showing showing)
    : description_(description), window_(std::make_unique<FormWindow>(description.form))
{
    // Photos take most of the start-up time: they are decoded while the
    // widgets are made, and the first paint, which comes only once the window
    // manager has answered the show, is the first to wait for one.
    photos_ = std::make_unique<PhotoBatch>(photoJobs(description.controls));
    if (showing == Showing::First)
        showWindow();

    QWidget* client = window_->clientArea();
    std::vector<std::pair<int, QWidget*>> tabOrder;  // by TabIndex
    controls_.reserve(description.controls.size());
    for (const ControlEntry& e : description.controls) {
        QWidget* w = kFactories[static_cast<std::size_t>(e.cls)](e, client);
        // Each later entry goes under all before it: the first lies on top.
        w->lower();
        w->setGeometry(twipsToPixels(e.rect, client->logicalDpiX(), client->logicalDpiY()));
        // With Showing::First the parent may already be visible, and Qt keeps a child added then
        // hidden until it is shown explicitly, which setHidden(false) does.
        w->setHidden(!e.visible);
        if (e.props.pointer == MousePointer::Custom && !e.props.mouseIcon.empty())
            w->setCursor(cursorFor(e.props.mouseIcon));
        if (takesFocus(e.cls))
            tabOrder.emplace_back(e.tabIndex.value_or(0), w);
        controls_.emplace_back(new Control(e, w));
    }

    // Stable, so equal indices keep description order: entries with 2, 0, 0 are visited second,
    // third, first. A missing index counts as 0.
    std::ranges::stable_sort(tabOrder, {}, &std::pair<int, QWidget*>::first);
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder[i - 1].second, tabOrder[i].second);

    for (const HandlerBinding& binding : handlers) {
        // The place must be that of a button; at() throws for one past the end.
        auto* button = qobject_cast<QAbstractButton*>(controls_.at(binding.place)->widget());
        QObject::connect(button, &QAbstractButton::clicked, button,
                         [this, click = binding.click] { dispatch(click, *this); });
    }

    // Counts images alone, in step with photoJobs. take moves the future out, so each index is
    // taken once.
    std::size_t photo = 0;
    for (const Ref<Control>& c : controls_)
        if (c->controlClass() == ControlClass::Image)
            static_cast<ImageWidget*>(c->widget())->setPendingPicture(photos_->take(photo++));

    if (showing == Showing::First)
        focusFirst();
}

// Private, so a Form cannot live on the stack: it is made with new and goes with its last
// reference.
Form::~Form()
{
    // Controls only point at their widgets, which the window's tree owns.
    controls_.clear();
}

QWidget* Form::window() const
{
    return window_.get();
}

void Form::show()
{
    showWindow();
    focusFirst();
}

void Form::showWindow()
{
    window_->showAsStored();
}

// Runs after the controls exist, which is why the constructor calls it apart from showWindow. The
// strict comparison keeps the earlier of two equal indices, matching the stable sort of the tab
// order. With no candidate the focus stays as it is.
void Form::focusFirst()
{
    const Control* first = nullptr;
    for (const Ref<Control>& c : controls_)
        if (takesFocus(c->controlClass()) && c->visible() &&
            (!first || c->entry().tabIndex.value_or(0) < first->entry().tabIndex.value_or(0)))
            first = c.get();
    if (first)
        first->widget()->setFocus(Qt::OtherFocusReason);
}

}  // namespace forms
