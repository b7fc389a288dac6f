#pragma once

#include <QString>

// The stored form of a user's password. New passwords are kept as PBKDF2-HMAC-SHA256 of their UTF-8 text with a
// random salt per password ("pbkdf2-sha256$<iterations>$<salt>$<key>", Base64); rows written by older versions hold
// the unsalted lower-case MD5 of the text, which is still accepted and replaced at the user's next successful login.
namespace senhausuario
{
inline constexpr int Iteracoes = 310000;

// The stored form of a new password (the text as the login takes it: trimmed by the caller).
QString gera(const QString &senha);
// Whether the typed password matches the stored form, in either form.
bool confere(const QString &senha, const QString &guardada);
// The stored form is the old unsalted MD5.
bool antiga(const QString &guardada);
} // namespace senhausuario
