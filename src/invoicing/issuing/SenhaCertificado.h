#pragma once

#include <QByteArray>
#include <QString>

namespace emissao
{
// The bytes a certificate's password is handed to OpenSSL as. A PFX keeps its password as Unicode and OpenSSL
// takes it as UTF-8; the picker that checks the typed password and the emission give the same bytes, so a
// password that opened the chosen certificate also signs with it.
inline QByteArray bytesSenhaCertificado(const QString &senha)
{
    return senha.toUtf8();
}
} // namespace emissao
