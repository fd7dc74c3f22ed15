// The French texts of the debugger's windows: the trace file dialog, the
// BASIC views and the debugger window. One place, so they read alike.
#pragma once

namespace dbgtext {

// "Fichier Trace ..."
constexpr const char* kTraceTitle = "Fichier Trace";
constexpr const char* kTraceFile = "Fichier :";
constexpr const char* kTraceBrowse = "Parcourir ...";
constexpr const char* kTraceChooseFile = "Choisir le fichier de trace";
constexpr const char* kTraceLimit = "Taille limite :";
constexpr const char* kTraceNoLimit = "sans limite";
constexpr const char* kTraceMegabytes = " Mo";
constexpr const char* kTraceStart = "Démarrer la trace";
constexpr const char* kTraceStop = "Arrêter la trace";
constexpr const char* kTraceClose = "Fermer";
constexpr const char* kTraceRunning = "Trace en cours.";
constexpr const char* kTraceIdle = "Pas de trace en cours.";
constexpr const char* kTraceArmedNote =
    "La machine est éteinte : la trace commence à sa mise en marche.";
constexpr const char* kTraceNoFile = "Indiquez le fichier de la trace.";

// The BASIC views.
constexpr const char* kBasicStackTitle = "Stack Basic";
constexpr const char* kArithmeticTitle = "Registres arithmétiques";
constexpr const char* kFixedVariablesTitle = "Variables fixes";
constexpr const char* kColumnName = "Nom";
constexpr const char* kColumnAddress = "Adresse";
constexpr const char* kColumnBytes = "Octets";
constexpr const char* kColumnValue = "Valeur";
constexpr const char* kRefresh = "Rafraîchir";
constexpr const char* kBasicNote =
    "Ces tables sont celles de la mémoire système d'une ROM BASIC ; avec une autre ROM leurs octets n'ont pas ce sens.";
constexpr const char* kLineRow = "Ligne courante";
constexpr const char* kForNextRow = "Pointeur FOR/NEXT";
constexpr const char* kGosubRow = "Pointeur GOSUB";

constexpr const char* kWarningCaption = "Avertissement";

}  // namespace dbgtext
