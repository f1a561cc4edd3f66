#include <span>

#include "forms/errors.h"
#include "slideshow/form_ambrena.h"

namespace ambrena {

namespace {

struct VisibleSet {
    Ctl control;
    bool visible;
};

// Each step shows the next photo over the last one and the next forward button
// over the one just clicked, always as its last set, so that a failure leaves
// the clicked button on top. The step reached lives in these flags alone.
constexpr VisibleSet kStep1[] = {{Ctl::Text1, true}, {Ctl::Label2, true}, {Ctl::foto2, true}, {Ctl::Cb2, true}};
constexpr VisibleSet kStep2[] = {{Ctl::foto3, true}, {Ctl::a_etos, true}, {Ctl::Cb3, true}};
constexpr VisibleSet kStep3[] = {{Ctl::foto4, true}, {Ctl::parousiasi, true}, {Ctl::Cb4, true}};
constexpr VisibleSet kStep4[] = {{Ctl::foto5, true}, {Ctl::olpc, true}, {Ctl::Cb5, true}};
constexpr VisibleSet kStep5[] = {{Ctl::foto6, true}, {Ctl::kiauto, true}, {Ctl::Cb6, true}};
// The pair goes up before the photo area is cleared beneath it.
constexpr VisibleSet kStep6[] = {{Ctl::foto7, true},  {Ctl::foto8, true},  {Ctl::foto1, false}, {Ctl::foto2, false},
                                 {Ctl::foto3, false}, {Ctl::foto4, false}, {Ctl::foto5, false}, {Ctl::foto6, false}};

// No error is trapped here: a failed set leaves the handler at once, and the
// sets already made stay.
void applySets(forms::Form& window, std::span<const VisibleSet> sets)
{
    forms::ErrorFrame frame(window);
    for (const auto& [id, visible] : sets) {
        forms::Control& target = frame.objSet(control(window, id));
        forms::checkResultObj(target.putVisible(forms::toTruth(visible)), target, target.controlClass(),
                              forms::Operation::VisiblePut);
        frame.freeObj();
    }
}

}  // namespace

void Cb_exit_Click(forms::Form& window)
{
    const forms::Ref<forms::Form> hold(&window);
    forms::endProgram();
}

void Cb1_Click(forms::Form& window) { applySets(window, kStep1); }
void Cb2_Click(forms::Form& window) { applySets(window, kStep2); }
void Cb3_Click(forms::Form& window) { applySets(window, kStep3); }
void Cb4_Click(forms::Form& window) { applySets(window, kStep4); }
void Cb5_Click(forms::Form& window) { applySets(window, kStep5); }
void Cb6_Click(forms::Form& window) { applySets(window, kStep6); }

}  // namespace ambrena
