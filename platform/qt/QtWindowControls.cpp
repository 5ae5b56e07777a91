// The dialog side of QtWindow: one real widget per control, kept in step with the toolkit both ways.
#include "platform/qt/QtDialogSetup.h"
#include "platform/qt/QtWindow.h"
#include "toolkit/Application.h"
#include "toolkit/CheckBox.h"
#include "toolkit/Form.h"
#include "toolkit/WidgetControl.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace veloria {

namespace {

// Only a form in twips needs the conversion; otherwise the value counts as pixels and is rounded,
// halves away from zero, so 10.5 gives 11.
int toPixels(const Form& form, float value) {
    return form.design().scaleMode == ScaleMode::Twips ? twipsToPixels(value)
                                                       : static_cast<int>(std::lround(value));
}

bool takesFocus(const Control& control) {
    return control.kind() == Control::Kind::CheckBox || control.kind() == Control::Kind::CommandButton;
}

} // namespace

// Works in two passes: first a widget for each control that is not an image, then the tab chain,
// which looks those widgets up in m_controls and so needs the map filled.
void QtWindow::createControls() {
    for (Control* control : m_form.controls()) {
        if (control->kind() == Control::Kind::Image)
            continue;
        // A container is found only if its own widget was made earlier in this loop; otherwise the
        // control is placed directly on the form's widget.
        QWidget* parent = control->container() ? widgetOf(*control->container()) : m_widget.get();
        QWidget* widget = createControl(*control, parent ? parent : m_widget.get());
        m_controls[control] = widget;
        showControl(*control, widget);
    }
    // Tab order follows the controls' tab indexes; the frame and the labels never take the focus.
    std::vector<Control*> order;
    std::copy_if(m_form.controls().begin(), m_form.controls().end(), std::back_inserter(order),
                 [](const Control* c) { return takesFocus(*c); });
    // The sort is stable, so controls with equal tab indexes keep their order in the form: indexes
    // 2, 0, 2 come out as second, first, third.
    std::stable_sort(order.begin(), order.end(),
                     [](const Control* a, const Control* b) { return a->tabIndex() < b->tabIndex(); });
    // Links neighbours pair by pair from the front, as Qt needs for a chain; with fewer than two
    // controls there is nothing to link.
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(widgetOf(*order[i - 1]), widgetOf(*order[i]));
    if (!order.empty())
        widgetOf(*order.front())->setFocus(Qt::OtherFocusReason);
}

// Must not be called for an image: widget would stay null and be dereferenced after the switch.
// createControls filters images out first.
QWidget* QtWindow::createControl(Control& control, QWidget* parent) {
    auto& widgetControl = static_cast<WidgetControl&>(control);
    const QString caption = QString::fromStdString(widgetControl.Caption());
    QWidget* widget = nullptr;
    switch (control.kind()) {
    case Control::Kind::CheckBox: {
        auto* box = new QCheckBox(caption, parent);
        auto& checkBox = static_cast<CheckBox&>(control);
        // Qt emits clicked for the user's action but not for setChecked, so updates from
        // showControl do not come back as clicks. With the box as context object, the connection
        // ends when the box is deleted.
        QObject::connect(box, &QCheckBox::clicked, box, [this, &checkBox] {
            // The toolkit owns the state: undo Qt's own toggle and let the toolkit toggle when it handles
            // the click, so that two quick clicks are two changes.
            QSignalBlocker blocker(widgetOf(checkBox));
            // With Value() at Checked, a click has just cleared the tick; this line sets it again,
            // and the new state appears once the toolkit reports the change through
            // controlChanged.
            static_cast<QCheckBox*>(widgetOf(checkBox))->setChecked(checkBox.Value() == CheckBox::Checked);
            m_form.app().postClick(checkBox);
        });
        widget = box;
        break;
    }
    case Control::Kind::CommandButton: {
        auto* button = new QPushButton(caption, parent);
        // No dialog-wide default: Enter presses only the button that has the focus, as Space does.
        button->setAutoDefault(true);
        QObject::connect(button, &QPushButton::clicked, button,
                         [this, &widgetControl] { m_form.app().postClick(widgetControl); });
        widget = button;
        break;
    }
    case Control::Kind::Label:
        widget = new QLabel(caption, parent);
        break;
    case Control::Kind::Frame:
        widget = new QGroupBox(caption, parent);
        break;
    case Control::Kind::Image:
        break;
    }
    if (!takesFocus(control))
        widget->setFocusPolicy(Qt::NoFocus);
    widget->setFont(dialogFont(control.font()));
    // Qt counts a child's position from its parent's corner, so a control inside a frame is placed
    // relative to that frame. Position, size and font are set only here; showControl leaves them
    // alone.
    widget->setGeometry(toPixels(m_form, widgetControl.Left()), toPixels(m_form, widgetControl.Top()),
                        toPixels(m_form, widgetControl.Width()), toPixels(m_form, widgetControl.Height()));
    return widget;
}

// Copies caption, tick and visibility from the control to its widget, both at creation and after
// each reported change. Signals are blocked meanwhile so that the copying does not look like user
// input.
void QtWindow::showControl(Control& control, QWidget* widget) {
    auto& widgetControl = static_cast<WidgetControl&>(control);
    const QString caption = QString::fromStdString(widgetControl.Caption());
    QSignalBlocker blocker(widget);
    switch (control.kind()) {
    case Control::Kind::CheckBox:
        static_cast<QCheckBox*>(widget)->setText(caption);
        // A Value() other than Checked is shown without a tick.
        static_cast<QCheckBox*>(widget)->setChecked(static_cast<CheckBox&>(control).Value() ==
                                                    CheckBox::Checked);
        break;
    case Control::Kind::CommandButton:
        static_cast<QPushButton*>(widget)->setText(caption);
        break;
    case Control::Kind::Label:
        static_cast<QLabel*>(widget)->setText(caption);
        break;
    case Control::Kind::Frame:
        static_cast<QGroupBox*>(widget)->setTitle(caption);
        break;
    case Control::Kind::Image:
        return;
    }
    widget->setVisible(widgetControl.Visible());
}

// An image has no entry in m_controls, so its changes end here without effect.
void QtWindow::controlChanged(Control& control) {
    if (QWidget* widget = widgetOf(control))
        showControl(control, widget);
}

// Uses find because operator[] would insert a null entry for an unknown control, and is not
// available on a const map.
QWidget* QtWindow::widgetOf(const Control& control) const {
    const auto it = m_controls.find(&control);
    return it == m_controls.end() ? nullptr : it->second;
}

} // namespace veloria
