// Fonts named by the settings, as this system can show them: a missing code font gives
// the system's fixed-pitch font, any other missing font the system font.
#pragma once

#include <QFont>
#include <QString>
#include <string>

// Whether the system has a font family of that name.
bool ExisteFamilia(const QString& familia);
// The family the code views use for the setting.
QString FamiliaCodigo(const std::string& fuente);
// A font of the family, or the system font when the family is missing.
QFont FuenteOSistema(const QString& familia, int puntos);
