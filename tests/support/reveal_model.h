/*
 * Predicts which controls are visible, which one has the focus and how often the program was asked
 * to end. A Model starts from the opening flags with the focus on Cb1. press and activate both end
 * in click, which applies one row of stepSets to the flags. Rectangles come from
 * windowDescription, while the tab indexes are written out here.
 */
#pragma once
// A reference model of the slideshow, written from its rules rather than from
// the code: the Visible flags, the focus, the mouse and the keys.

#include <array>
#include <optional>
#include <vector>

#include <QPoint>
#include <QRect>

#include "forms/units.h"
#include "slideshow/form_ambrena.h"

namespace ambrena::test {

using Flags = std::array<bool, kControlCount>;

struct Set {
    Ctl id;
    bool visible;
};

// The sets of each forward step, in order.
inline const std::array<std::vector<Set>, 6>& stepSets()
{
    // Row i belongs to the button kForward[i], so both tables must keep the same order. A control
    // that a row doesn't name keeps its flag.
    static const std::array<std::vector<Set>, 6> sets = {{
        {{Ctl::Text1, true}, {Ctl::Label2, true}, {Ctl::foto2, true}, {Ctl::Cb2, true}},
        {{Ctl::foto3, true}, {Ctl::a_etos, true}, {Ctl::Cb3, true}},
        {{Ctl::foto4, true}, {Ctl::parousiasi, true}, {Ctl::Cb4, true}},
        {{Ctl::foto5, true}, {Ctl::olpc, true}, {Ctl::Cb5, true}},
        {{Ctl::foto6, true}, {Ctl::kiauto, true}, {Ctl::Cb6, true}},
        {{Ctl::foto7, true}, {Ctl::foto8, true}, {Ctl::foto1, false}, {Ctl::foto2, false},
         {Ctl::foto3, false}, {Ctl::foto4, false}, {Ctl::foto5, false}, {Ctl::foto6, false}},
    }};
    return sets;
}

inline constexpr std::array<Ctl, 6> kForward = {Ctl::Cb1, Ctl::Cb2, Ctl::Cb3, Ctl::Cb4, Ctl::Cb5, Ctl::Cb6};

inline Flags openingFlags()
{
    Flags f{};
    for (Ctl id : {Ctl::Cb_exit, Ctl::Cb1, Ctl::foto1, Ctl::Label1})
        f[place(id)] = true;
    return f;
}

// Rectangles in pixels at 96 dots per inch, by place.
inline QRect designRect(Ctl id)
{
    return forms::twipsToPixels(windowDescription().controls[place(id)].rect, forms::kDesignDpi, forms::kDesignDpi);
}

// Relies on Cb6 to Cb1 being consecutive in Ctl, with Cb6 the lowest; an enumerator placed between
// them would count as a button.
inline bool isButton(Ctl id) { return id == Ctl::Cb_exit || (id >= Ctl::Cb6 && id <= Ctl::Cb1); }

// Tab indexes of the controls that can ever take the focus.
inline int tabIndexOf(Ctl id)
{
    switch (id) {
    case Ctl::Text1: return 1;
    case Ctl::Cb1: return 2;
    case Ctl::Cb2: return 4;
    case Ctl::Cb3: return 6;
    case Ctl::Cb4: return 9;
    case Ctl::Cb5: return 11;
    case Ctl::Cb6: return 12;
    case Ctl::Cb_exit: return 13;
    // tabOrder scans from 0, so -1 keeps a control out of the tab order.
    default: return -1;
    }
}

struct Model {
    Flags flags = openingFlags();
    Ctl focus = Ctl::Cb1;
    int exits = 0;

    void click(Ctl button)
    {
        if (button == Ctl::Cb_exit) {
            ++exits;
            return;
        }
        // Earlier steps aren't checked: Cb1 clicked after Cb6 brings foto2 back.
        for (std::size_t step = 0; step < kForward.size(); ++step)
            if (kForward[step] == button)
                for (const Set& s : stepSets()[step])
                    flags[place(s.id)] = s.visible;
    }

    // The topmost visible control under the point, if any.
    std::optional<Ctl> topAt(QPoint p) const
    {
        // The lowest place lies on top, so the first hit wins.
        for (std::size_t i = 0; i < kControlCount; ++i)
            if (flags[i] && designRect(static_cast<Ctl>(i)).contains(p))
                return static_cast<Ctl>(i);
        return std::nullopt;
    }

    void press(QPoint p)
    {
        const auto top = topAt(p);
        if (!top)
            return;
        if (isButton(*top)) {
            focus = *top;
            click(*top);
        } else if (*top == Ctl::Text1) {
            focus = Ctl::Text1;
        }
    }

    std::vector<Ctl> tabOrder() const
    {
        std::vector<Ctl> order;
        // 13 is the highest value tabIndexOf returns; a higher index needs a higher bound.
        for (int index = 0; index <= 13; ++index)
            for (std::size_t i = 0; i < kControlCount; ++i)
                if (flags[i] && tabIndexOf(static_cast<Ctl>(i)) == index)
                    order.push_back(static_cast<Ctl>(i));
        return order;
    }

    void tab(bool forward)
    {
        const auto order = tabOrder();
        const auto n = static_cast<long>(order.size());
        const long at = std::find(order.begin(), order.end(), focus) - order.begin();
        // Adding n keeps the index from going negative: from 0 backward with n = 3, (-1 % 3 + 3) %
        // 3 = 2. Cb_exit is never hidden, so n is at least 1.
        focus = order[static_cast<std::size_t>(((at + (forward ? 1 : -1)) % n + n) % n)];
    }

    // Space or Enter.
    void activate()
    {
        if (isButton(focus))
            click(focus);
    }
};

}  // namespace ambrena::test
