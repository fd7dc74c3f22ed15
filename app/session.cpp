/*
 * Drives the machine record through a model library's binding, the program's start, a machine
 * change, Hard Reset, power-on and the run's start and end. A start is three steps in order:
 * StartBeforeStateFile, then either the state file or FirstStartDefaults, then
 * StartAfterStateFile. These steps call the library's functions unchecked, so the library must
 * already be bound. A binding is built in a local ModelLibrary and moved out only on success, so a
 * failure leaves the caller's library as it was.
 */
#include "app/session.h"

#include <atomic>
#include <cstring>

#include "app/texts.h"
#include "machine/dispatch.h"
#include "cpu/pacing.h"
#include "host/image.h"
#include "host/library.h"
#include "machine/clock.h"
#include "machine/display.h"
#include "machine/keyboard.h"
#include "machine/machine.h"
#include "machine/memory.h"
#include "machine/step.h"
#include "models/catalogue.h"
#include "models/tables.h"

namespace {

// Copies the first 24 bytes of ImageDescribe's BitmapInfo into the record's slot; the slot's size
// sets the count.
void Describe(uint32_t image, uint8_t (&slot)[24]) {
    BitmapInfo info;
    ImageDescribe(image, &info);
    std::memcpy(slot, &info, sizeof slot);
}

}  // namespace

bool BindModelLibrary(const std::string& name, ModelLibrary* library, std::string* error, BindingAt at) {
    std::string loaderText;
    void* handle = LibraryOpen(name, &loaderText);
    if (!handle) {
        *error = LibraryErrorText(name, at == BindingAt::StartUp) + " (" + loaderText + ")";
        return false;
    }
    ModelLibrary bound{name, handle};
    bound.initialise = reinterpret_cast<InitialiseEcranClavierFunction>(LibraryFunction(handle, "Initialise_EcranClavier"));
    bound.uneTouche = reinterpret_cast<UneToucheFunction>(LibraryFunction(handle, "UneTouche"));
    bound.libere = reinterpret_cast<LibereRessourceFunction>(LibraryFunction(handle, "Libere_Ressource"));
    bound.getRom = reinterpret_cast<GetRomFunction>(LibraryFunction(handle, "Get_Rom"));
    // Each pointer is paired with its name, so the error names the first missing function, checked
    // in this order.
    const std::pair<const void*, const char*> functions[] = {
        {reinterpret_cast<const void*>(bound.initialise), "Initialise_EcranClavier"},
        {reinterpret_cast<const void*>(bound.uneTouche), "UneTouche"},
        {reinterpret_cast<const void*>(bound.libere), "Libere_Ressource"},
        {reinterpret_cast<const void*>(bound.getRom), "Get_Rom"},
    };
    for (const auto& [function, functionName] : functions)
        if (!function) {
            *error = LibraryFunctionErrorText(functionName);
            // Closes the half-bound handle; `library` is not touched.
            LibraryClose(handle);
            return false;
        }
    *library = std::move(bound);
    return true;
}

void UnbindModelLibrary(ModelLibrary* library) {
    LibraryClose(library->handle);
    *library = ModelLibrary{};
}

void ReleaseModelLibrary(LH5801* m, ModelLibrary* library) {
    // Libere_Ressource runs with the record before the library is closed. An unbound library has a
    // null libere, so the call is skipped.
    if (library->libere) library->libere(m);
    UnbindModelLibrary(library);
}

void StartBeforeStateFile(LH5801* m, const ModelLibrary& library) {
    m->PixelSize = kSkinDotsSmall;
    library.getRom(m, static_cast<uint32_t>(kFirstStart.romItem));
    m->FrequenceMax = 0;
}

bool StartAfterStateFile(LH5801* m, const ModelLibrary& library) {
    m->Version = sizeof(LH5801);
    // Running is 0 whatever the state file held; RunStart sets it again.
    m->Running = 0;
    CpuReset(m);
    // On failure the skin, clock and painting are skipped.
    if (!BuildCycleTimeTable(m)) return false;
    InitialiseSkin(m, library);
    ClockSetFromHostTime(m);
    PaintAll(m);
    return true;
}

bool FirstStart(LH5801* m, const ModelLibrary& library) {
    StartBeforeStateFile(m, library);
    FirstStartDefaults(m);
    return StartAfterStateFile(m, library);
}

StateStart StartFromStateFile(LH5801* m, ModelLibrary* library, const std::string& path) {
    StateStart start;
    StartBeforeStateFile(m, *library);
    start.state = LoadState(m, path);
    if (start.state.outcome == StateLoad::Loaded) {
        // Any other value becomes 82 (kSkinDotsSmall).
        if (m->PixelSize != kSkinDotsSmall && m->PixelSize != kSkinDotsFull) m->PixelSize = kSkinDotsSmall;
        const CatalogueMachine* machine = MachineOfWord(m->Machine);
        ModelLibrary restored;
        // An unknown Machine word, or one served by the current library, keeps the current
        // library.
        if (machine && machine->library != library->name) {
            // Get_Rom is not called, so the ROM that came with the state file stays. If binding
            // fails, libraryError is set and the current library stays.
            if (BindModelLibrary(std::string(machine->library), &restored, &start.libraryError)) {
                UnbindModelLibrary(library);  // nothing of it is in the record yet
                *library = std::move(restored);
            }
        }
    } else {
        // A file that cannot be used leaves the first start's defaults in the record.
        FirstStartDefaults(m);
    }
    // Set from the cycle-time table's result inside StartAfterStateFile.
    start.counter = StartAfterStateFile(m, *library);
    return start;
}

bool ChangeMachine(LH5801* m, ModelLibrary* library, const CatalogueMachine& machine, uint32_t romId,
                   std::string* error) {
    ModelLibrary next;
    // The new library is bound before the old one is released, so a failed binding leaves both the
    // old library and the record untouched.
    if (!BindModelLibrary(std::string(machine.library), &next, error, BindingAt::MachineChange)) return false;
    ReleaseModelLibrary(m, library);
    *library = std::move(next);
    library->getRom(m, romId);
    InitialiseSkin(m, *library);
    m->Machine = machine.word;
    // Draws entries 0 through kSkinLastLibraryEntry, which is 0-83 according to the header.
    for (int e = 0; e <= kSkinLastLibraryEntry; ++e) DrawCurrentImage(m, e);
    return true;
}

void HardResetMachine(LH5801* m) {
    FirstStartDefaults(m);
    m->FrequenceMax = 1;
    BuildCycleTimeTable(m);
    CpuReset(m);
}

void FirstStartDefaults(LH5801* m) {
    HardReset(m);
    KeyLatchClear(m);
    m->Machine = kFirstStart.machine.word;
    m->Module = kFirstStart.module;
    MemoryInitialise(m);
}

void InitialiseSkin(LH5801* m, const ModelLibrary& library) {
    library.initialise(m);
    for (int e = 0; e <= kSkinLastLibraryEntry; ++e) {
        // For each entry, image B's description goes into bitmapInfoB and image A's into
        // bitmapInfoA.
        Describe(m->Skin[e].imageB, m->Skin[e].bitmapInfoB);
        Describe(m->Skin[e].imageA, m->Skin[e].bitmapInfoA);
    }
}

void PaintAll(LH5801* m) {
    // Marks every entry dirty before the display is rebuilt and drawn.
    for (int e = 0; e <= kSkinLastLibraryEntry; ++e) m->Skin[e].dirty = 1;
    DisplayRebuild(m);
    for (int e = 0; e <= kSkinLastKey; ++e) DrawCurrentImage(m, e);
    // While the machine is off, the annunciators and power dot are drawn with image B and the dots
    // unlit; the return skips the lit drawing below.
    if (!IsRunning(m)) {
        for (int e = kSkinFirstAnnunciator; e <= kSkinPowerDot; ++e) DrawWithImageB(m, e);
        DisplayDrawDotsUnlit(m);
        return;
    }
    for (int e = kSkinFirstAnnunciator; e <= kSkinPowerDot; ++e) DrawCurrentImage(m, e);
    DisplayRedrawDots(m);
}

void PowerOn(LH5801* m) {
    CpuReset(m);
    DisplayRebuild(m);
    // Stops at the last annunciator, so the power dot is left as it is; RunStart lights it with
    // image A.
    for (int e = 0; e <= kSkinLastAnnunciator; ++e) DrawCurrentImage(m, e);
    DisplayRedrawDots(m);
}

void RunStart(LH5801* m) {
    SetRunning(m, 1);
    DrawWithImageA(m, kSkinPowerDot);
}

void RunEnd(LH5801* m) {
    SetRunning(m, 0);
    // Annunciators through the power dot go back to image B before the display is blanked.
    for (int e = kSkinFirstAnnunciator; e <= kSkinPowerDot; ++e) DrawWithImageB(m, e);
    DisplayBlank(m);
}

void OffKeyWhileRunning(LH5801* m) { DisplayDrawDotsUnlit(m); }
