#pragma once
// Qt's own texts (the standard buttons of message boxes and dialogs, the boxes' context menu,
// the file and input dialogs) in the program's language: Qt's Spanish translations for "C", and
// for "E" the Basque texts below over the Spanish ones, so that what has no Basque text here is
// at least in Spanish. Follows the program's language switch; the causes of failures
// (platform/FailureCause.h) follow it too.
#include <QString>
#include <string>

namespace platform::ui {

// Installs the texts of the language ("C" Spanish, "E" Basque); any other code counts as "C".
// Needs the application; returns false when Qt's Spanish translations could not be read.
bool idiomaTextosQt(const std::string& p_strIdioma);

// One of those texts in the given language, whatever the program's is (a window opened before a
// language switch keeps its own); empty when there is none.
QString textoDeQtEn(const std::string& p_strIdioma, const char* p_strContexto, const char* p_strFuente);

}  // namespace platform::ui
