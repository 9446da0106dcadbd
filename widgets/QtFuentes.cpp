/*
 * Checks each requested name against the installed families first, so the fallback is chosen here
 * and not by Qt's silent font substitution.
 */
#include "widgets/QtFuentes.h"

#include <QFontDatabase>
#include <QStringList>

bool ExisteFamilia(const QString& familia) {
    return !familia.isEmpty() && QFontDatabase::families().contains(familia, Qt::CaseInsensitive);
}

QString FamiliaCodigo(const std::string& fuente) {
    const QString familia = QString::fromStdString(fuente);
    if (ExisteFamilia(familia)) return familia;
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

QFont FuenteOSistema(const QString& familia, int puntos) {
    QFont f = ExisteFamilia(familia) ? QFont(familia)
                                     : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // Zero or less keeps the font's default size, since setPointSize needs a positive value.
    if (puntos > 0) f.setPointSize(puntos);
    return f;
}
