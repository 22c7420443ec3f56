// A label: text drawn by its container, on a transparent background or on
// its own colour. Text colour and background default to the system's.
#pragma once

#include <initializer_list>
#include <string>

#include "ui/Colours.h"
#include "ui/Control.h"

namespace ui {

enum class BackStyle { Transparent, Opaque };

class Label : public Control {
public:
    using Control::Control;

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    COLORREF ForeColor() const { return foreColor_; }
    void SetForeColor(COLORREF colour);
    COLORREF BackColor() const { return backColor_; }
    void SetBackColor(COLORREF colour);
    ui::BackStyle BackStyle() const { return backStyle_; }
    void SetBackStyle(ui::BackStyle style);
    const ui::Font& Font() const { return font_; }
    void SetFont(const ui::Font& font);
    // Sized to its text: the width and height follow the caption.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    // One line only, ended by "..." where it does not fit (a status line);
    // otherwise the text wraps at word boundaries within the label.
    bool OneLine() const { return oneLine_; }
    void SetOneLine(bool oneLine);

    bool Graphical() const override { return true; }
    void Paint(HDC dc) const override;

private:
    void FitToText();

    std::string caption_;
    COLORREF foreColor_ = kTextColour;
    COLORREF backColor_ = kBackColour;
    ui::BackStyle backStyle_ = ui::BackStyle::Transparent;
    ui::Font font_;
    bool autoSize_ = false;
    bool oneLine_ = false;
};

// A label's font and caption as a window's design gives them.
struct LabelDesign {
    Label& label;
    ui::Font font;
    std::string caption;
};

// Gives each label its font and caption, on a transparent background.
void DesignLabels(std::initializer_list<LabelDesign> labels);

}  // namespace ui
