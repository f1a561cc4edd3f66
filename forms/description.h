#pragma once
// The window description: the window's own properties and one entry a control,
// in stacking order (the first entry lies on top). Pure data: the runtime builds
// the window from it with one generic loop.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "forms/cp1253.h"

namespace forms {

class Form;
using ClickHandler = void (*)(Form& window);

inline constexpr int kTwipsPerInch = 1440;

// Twips from the top left of the window's client area.
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    constexpr int right() const { return left + width; }
    constexpr int bottom() const { return top + height; }
};

// 0x00BBGGRR: red in the lowest byte.
struct Colour {
    std::uint32_t bgr = 0;
    constexpr int red() const { return static_cast<int>(bgr & 0xFF); }
    constexpr int green() const { return static_cast<int>((bgr >> 8) & 0xFF); }
    constexpr int blue() const { return static_cast<int>((bgr >> 16) & 0xFF); }
};

inline constexpr int kBold = 700;          // font weight
inline constexpr int kGreekCharset = 161;  // font character set

struct FontSpec {
    std::string_view face;
    double points = 0;  // exact, fractions included
    int weight = kBold;
    int charset = kGreekCharset;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
};

enum class ControlClass : std::uint8_t { CommandButton, TextBox, Label, Image };
inline constexpr std::size_t kControlClassCount = 4;

enum class Alignment : std::uint8_t { Left = 0, Right = 1, Center = 2 };
enum class BorderStyle : std::uint8_t { None = 0, FixedSingle = 1 };
enum class BackStyle : std::uint8_t { Transparent = 0, Opaque = 1 };
enum class ButtonStyle : std::uint8_t { Standard = 0, Graphical = 1 };
enum class MousePointer : std::uint8_t { Default = 0, Custom = 99 };

// The properties that follow the common fields; what an entry leaves unset
// takes the platform's default for its class.
struct Properties {
    Cp1253Text caption{};
    std::optional<Colour> backColor{};
    std::optional<Colour> foreColor{};
    std::optional<FontSpec> font{};
    Alignment alignment = Alignment::Left;
    BorderStyle border = BorderStyle::None;
    BackStyle backStyle = BackStyle::Opaque;
    ButtonStyle style = ButtonStyle::Standard;
    MousePointer pointer = MousePointer::Default;
    std::string_view mouseIcon{};  // resource path of a cursor file
    std::string_view picture{};    // resource path of a JPEG file
    bool stretch = false;
};

inline constexpr bool kShown = true;
inline constexpr bool kHidden = false;
inline constexpr std::optional<int> kNoTabIndex = std::nullopt;

struct ControlEntry {
    std::string_view name;
    ControlClass cls;
    TwipsRect rect;
    bool visible = kShown;
    std::optional<int> tabIndex;
    Properties props;
};

enum class WindowState : std::uint8_t { Normal = 0, Minimized = 1, Maximized = 2 };
enum class FormBorder : std::uint8_t { None = 0, FixedSingle = 1, Sizable = 2 };
enum class StartUpPosition : std::uint8_t { Manual = 0, CenterOwner = 1, CenterScreen = 2, WindowsDefault = 3 };

struct FormEntry {
    std::string_view name;
    Cp1253Text caption;
    Colour backColor;
    WindowState windowState = WindowState::Normal;
    FormBorder border = FormBorder::Sizable;
    bool maxButton = true;
    bool minButton = true;
    std::string_view linkTopic;
    TwipsRect client;  // designed client area; left and top are its offsets in the frame
    StartUpPosition startUpPosition = StartUpPosition::WindowsDefault;
};

struct WindowDescription {
    FormEntry form;
    std::span<const ControlEntry> controls;
};

// `place` is the control's index among the entries, 0 for the topmost.
struct HandlerBinding {
    std::size_t place;
    ClickHandler click;
};

enum class Threading : std::uint8_t { Single };

struct StartupDescription {
    std::string_view programName;
    const WindowDescription* startupForm = nullptr;  // no start-up procedure
    std::span<const HandlerBinding> handlers;        // the window's own events have none
    Threading threading = Threading::Single;
    std::string_view applicationIcon;  // resource path of an ICO file
};

}  // namespace forms
