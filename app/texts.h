// The emulator's own texts: window titles, message captions and messages.
#pragma once

#include <string>

constexpr const char* kTitleOff = "Emulateur ZelkorA Beta Version 0.30 Etat:OFF";
constexpr const char* kTitleOn = "Emulateur ZelkorA Beta Version 0.30 Etat:On";

constexpr const char* kCaptionWarning = "Avertissement";
constexpr const char* kCaptionInformation = "Information";

constexpr const char* kTextNotReady =
    "Cet equipement est en cours d'integration dans cette version de l'émulateur.";
constexpr const char* kTextEquipmentUnsupported =
    "Cet equipement n'est pas pris en charge dans cette version de l'émulateur.";
constexpr const char* kTextModuleNotImplemented =
    "Le module correspondant à cette fonctionnalité n'est pas implémentée dans cette version de l'émulateur.";
constexpr const char* kTextNotImplemented = "Cette fonctionnalité n'est pas implémentée.";
constexpr const char* kTextFunctionUnsupported =
    "Cette fonctionnalité n'est pas prise en charge dans cette version de l'émulateur.";
constexpr const char* kTextChangeWhenStopped = "Il est possible de changer de machine quand elle est arrêtée.";
constexpr const char* kTextResetNeeded = "Il est nécessaire de faire un Reset de la machine.";
constexpr const char* kTextHardReset = "Attention, la machine va être réinitialisée.";
constexpr const char* kTextRomItemNotWritten = "Le choix de la ROM ne sera pas retrouvé au prochain démarrage : ";  // + reason
inline std::string RomFileRefusedText(const std::string& path, const std::string& why) {
    return "Le fichier ROM " + path + " n'est pas utilisé (" + why + ") : la ROM intégrée le remplace.";
}
constexpr const char* kTextNoSoundOutput = "Aucune sortie son n'est disponible : la machine reste muette.";
constexpr const char* kTextNoCounter = "Initialisation du programme : pas de compteur haute résolution.";

// A model library that cannot be loaded: at start-up named as it is, at a
// machine change by its file; the loader's own reason follows in brackets.
inline std::string LibraryErrorText(const std::string& name, bool atStartUp) {
    return atStartUp ? "Erreur de chargement de la DLL " + name + "." : "Erreur de chargement de la DLL (" + name + ".DLL)";
}

// A model library that lacks one of its four functions.
inline std::string LibraryFunctionErrorText(const std::string& function) {
    return "Erreur de chargement de la fonction " + function;
}
