#pragma once
// Form_Ambrena: the slideshow's one window, its controls and its handlers.

#include <cstddef>
#include <cstdint>
#include <utility>

#include "forms/description.h"
#include "forms/form.h"

namespace ambrena {

// The controls in stacking order: the first lies on top.
enum class Ctl : std::uint8_t {
    Cb_exit, Cb6, Cb5, Cb4, Cb3, Cb2, Cb1, Text1,
    foto8, foto7, kiauto, foto6, olpc, foto5, parousiasi, foto4, a_etos, foto3, foto2,
    Label2, foto1, Label1,
    Count
};
inline constexpr std::size_t kControlCount = static_cast<std::size_t>(Ctl::Count);

constexpr std::size_t place(Ctl id) { return static_cast<std::size_t>(id); }

const forms::WindowDescription& windowDescription();

inline forms::Control& control(const forms::Form& window, Ctl id) { return window.control(place(id)); }

void Cb_exit_Click(forms::Form& window);
void Cb1_Click(forms::Form& window);
void Cb2_Click(forms::Form& window);
void Cb3_Click(forms::Form& window);
void Cb4_Click(forms::Form& window);
void Cb5_Click(forms::Form& window);
void Cb6_Click(forms::Form& window);

const forms::StartupDescription& startupDescription();

}  // namespace ambrena
