#pragma once
// Names of the main program's files and folders, each spelt once: the program's INI file, the
// databases, the users folder of the network manager and the folder of the filing files.
#include "platform/App.h"
#include "platform/SuiteTitle.h"

namespace startup {

// The main program's INI file beside the program, whatever spelling refers to it.
inline constexpr const char* kFicheroINI = "ZEPRA_2011.ini";
inline constexpr const char* kBDPrograma = "ZEPRAR11.MDB";
inline constexpr const char* kBDTrabajo = "ZEPRAW11.MDB";
inline constexpr const char* kBDPlantilla = "ZEPRAW11VB.mdb";
inline constexpr const char* kBDRed = "VAVUZI11.DID";
inline constexpr const char* kCarpetaUsuarios = "_Usuarios";
// The folder of the internet filing files beside the programs.
inline constexpr const char* kCarpetaNorteLo = platform::suite::kFilingFolder;
// Title of the boxes in which the main program itself speaks to the user.
inline constexpr const char* kTituloAplicacion = platform::kSuiteTitle;

}  // namespace startup
