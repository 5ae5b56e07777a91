#pragma once

#include "toolkit/NativeWindow.h"

#include <QWidget>

#include <map>
#include <memory>

namespace veloria {

class Application;
class Control;
class Form;

// The widget of one form: paints the form's images back to front and hands input to the toolkit.
class FormWidget : public QWidget {
public:
    explicit FormWidget(Form& form);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Form& m_form;
};

// A form's real window, with a real widget for each of its dialog controls.
class QtWindow : public NativeWindow {
public:
    explicit QtWindow(Form& form);
    ~QtWindow() override;

    void setGeometry(double outerLeft, double outerTop, double innerWidth, double innerHeight) override;
    TwipsSize frameSize() const override;
    void setVisible(bool visible) override;
    void invalidate(const PixelRect& area) override;
    void controlChanged(Control& control) override;

    QWidget* widget() const { return m_widget.get(); }
    // The widget that shows control, or nullptr for an image.
    QWidget* widgetOf(const Control& control) const;

private:
    void createControls();
    QWidget* createControl(Control& control, QWidget* parent);
    void showControl(Control& control, QWidget* widget);

    Form& m_form;
    std::unique_ptr<FormWidget> m_widget;
    std::map<const Control*, QWidget*> m_controls;
};

} // namespace veloria
