#pragma once

#include <string>

namespace veloria {

class Form;

struct Font {
    std::string family; // as the form data names it, e.g. "ＭＳ Ｐゴシック" (UTF-8)
    double pointSize = 9;
    bool bold = false;
};

// Where a control stands in its form, in the form's own units (pixels in the scene, twips in dialogs),
// relative to its container.
struct ControlDesign {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
    bool visible = true;
    int tabIndex = -1; // -1: takes no part in the tab order
};

// A control of a form. Controls register with their form as they are constructed, so the order of a
// form's members is the order of its controls (and of drawing, for images).
class Control {
public:
    enum class Kind { Image, CheckBox, CommandButton, Label, Frame };

    Control(Form& form, Kind kind, std::string name, const ControlDesign& design,
            Control* container = nullptr);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Form& form() const { return m_form; }
    Kind kind() const { return m_kind; }
    const std::string& name() const { return m_name; }
    Control* container() const { return m_container; }
    int tabIndex() const { return m_tabIndex; }
    const Font& font() const { return m_font; }

    // Place, size and visibility, in the form's own units.
    float Left() const { return m_left; }
    float Top() const { return m_top; }
    float Width() const { return m_width; }
    float Height() const { return m_height; }
    bool Visible() const { return m_visible; }
    void setFont(Font font) { m_font = std::move(font); }

protected:
    // Tells the form's window that this control's state changed.
    void changed();

    float m_left;
    float m_top;
    float m_width;
    float m_height;
    bool m_visible;

private:
    Form& m_form;
    Kind m_kind;
    std::string m_name;
    Control* m_container;
    int m_tabIndex;
    Font m_font;
};

} // namespace veloria
