// Text between the windows' Qt controls and the core's UTF-8 strings.
#pragma once

#include <QString>
#include <string>

inline QString Q(const std::string& texto) {
    return QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size()));
}

inline std::string S(const QString& texto) {
    const QByteArray b = texto.toUtf8();
    return std::string(b.constData(), static_cast<size_t>(b.size()));
}
