// The French texts of the debugger's windows: the trace file dialog, the
// BASIC views and the debugger window. One place, so they read alike.
#pragma once

#include <string>

namespace dbgtext {

// "Fichier Trace ..."
constexpr const char* kTraceTitle = "Fichier Trace";
constexpr const char* kTraceFile = "Fichier :";
constexpr const char* kTraceBrowse = "Parcourir ...";
constexpr const char* kTraceChooseFile = "Choisir le fichier de trace";
constexpr const char* kTraceLimit = "Taille limite :";
constexpr const char* kTraceNoLimit = "sans limite";
// Begins with a space, so it can follow a number directly.
constexpr const char* kTraceMegabytes = " Mo";
constexpr const char* kTraceStart = "Démarrer la trace";
constexpr const char* kTraceStop = "Arrêter la trace";
constexpr const char* kTraceClose = "Fermer";
constexpr const char* kTraceRunning = "Trace en cours.";
constexpr const char* kTraceIdle = "Pas de trace en cours.";
// Tells the user that, with the machine off, the trace begins when the machine is switched on.
constexpr const char* kTraceArmedNote =
    "La machine est éteinte : la trace commence à sa mise en marche.";
constexpr const char* kTraceNoFile = "Indiquez le fichier de la trace.";
// The trace file could not be made: its path and the system's reason.
inline std::string TraceCannotCreate(const std::string& path, const std::string& why) {
    // Plain concatenation: the path in quotes, then the reason in parentheses; for example, path
    // a.txt and reason x give: Le fichier "a.txt" ne peut pas être créé (x).
    return "Le fichier \"" + path + "\" ne peut pas être créé (" + why + ").";
}

// The BASIC views.
constexpr const char* kBasicStackTitle = "Stack Basic";
constexpr const char* kArithmeticTitle = "Registres arithmétiques";
constexpr const char* kFixedVariablesTitle = "Variables fixes";
constexpr const char* kColumnName = "Nom";
constexpr const char* kColumnAddress = "Adresse";
constexpr const char* kColumnBytes = "Octets";
constexpr const char* kColumnValue = "Valeur";
constexpr const char* kRefresh = "Rafraîchir";
// Warns that the table bytes mean something only with a BASIC ROM's system memory layout.
constexpr const char* kBasicNote =
    "Ces tables sont celles de la mémoire système d'une ROM BASIC ; avec une autre ROM leurs octets n'ont pas ce sens.";
constexpr const char* kLineRow = "Ligne courante";
constexpr const char* kForNextRow = "Pointeur FOR/NEXT";
constexpr const char* kGosubRow = "Pointeur GOSUB";

// The debugger window.
constexpr const char* kDebuggerTitle = "Débogueur";
constexpr const char* kRunMenu = "&Exécution";
// The & marks each item's keyboard mnemonic. DebuggerWindow::action finds an action by comparing
// its text with one of these strings, so the ampersands are part of the match.
constexpr const char* kContinue = "&Continuer";
constexpr const char* kPause = "&Pause";
constexpr const char* kStepInto = "Pas à pas &détaillé";
constexpr const char* kStepOver = "Pas à pas &principal";
constexpr const char* kStepOut = "Pas à pas &sortant";
constexpr const char* kRunToCursor = "Exécuter jusqu'au &curseur";
constexpr const char* kStepBack = "Pas en &arrière";
constexpr const char* kBackToBreak = "&Retour au point d'arrêt précédent";
constexpr const char* kToggleBreak = "Point d'arrêt &on/off";
// Label beside the disassembly's go-to field; its text is evaluated as an expression with labels.
constexpr const char* kGoTo = "Aller à :";
constexpr const char* kFollowP = "Suivre P";
constexpr const char* kColumnLabel = "Étiquette";
constexpr const char* kColumnInstruction = "Instruction";
constexpr const char* kTabRegisters = "Registres";
constexpr const char* kTabMemory = "Mémoire";
constexpr const char* kTabStack = "Pile";
constexpr const char* kTabBreakpoints = "Points d'arrêt";
constexpr const char* kTabWatches = "Surveillances";
constexpr const char* kTabHistory = "Historique";
constexpr const char* kTabPorts = "Ports";
constexpr const char* kColumnRegister = "Registre";
constexpr const char* kColumnBits = "Bits";
// Labels of the memory tab's bank, address and follow controls; kFollowNothing is the follow box's
// first item, which turns following off.
constexpr const char* kBank = "Banque :";
constexpr const char* kAddress = "Adresse :";
constexpr const char* kFollow = "Suivre :";
constexpr const char* kFollowNothing = "rien";
constexpr const char* kDelete = "Supprimer";
constexpr const char* kAdd = "Ajouter";
// Placeholder of the breakpoint field. AddBreakpoint prefixes the typed text with break or watch
// and gives it to the monitor, so these examples use the monitor's syntax.
constexpr const char* kBreakHint = "ex. : E123, read 7600..764F =41 if A==5, write io F00E";
constexpr const char* kWatchHint = "ex. : write 7600..764F, exec E123 if X>7600";
// Text of the check box whose toggling calls RecordHistoryAlways.
constexpr const char* kHistoryAlways = "Toujours enregistrer l'historique (sinon seulement avec des points d'arrêt ou en pas à pas)";
constexpr const char* kConsoleHint = "Commande du moniteur (break, step, regs, mem, dis, back, eval ...)";
// ShowState picks one of these three: off first, then paused, otherwise running.
constexpr const char* kStateOff = "Machine éteinte : points d'arrêt et mémoire restent modifiables.";
constexpr const char* kStateRunning = "En marche.";
constexpr const char* kStatePaused = "En pause.";
// MayEdit prints this when an edit is tried while the machine runs.
constexpr const char* kPauseToEdit = "Mettez la machine en pause pour modifier ses registres ou sa mémoire.";
// Evaluate follows this with the rejected text and the reason in parentheses.
constexpr const char* kBadAddress = "Adresse invalide : ";
// Followed by the rejected cell text when a register or memory edit does not parse or fit.
constexpr const char* kBadValue = "Valeur invalide : ";
// Leading space: ShowState places these directly after the label count and the step count.
constexpr const char* kLabelsLoaded = " étiquettes";
constexpr const char* kSteps = " pas";

constexpr const char* kWarningCaption = "Avertissement";

}  // namespace dbgtext
