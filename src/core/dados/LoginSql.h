#pragma once

#include <QString>

#include <optional>

namespace janelas
{
class Banco;
class Leituras;
class RegistroErros;
} // namespace janelas

// What the login reads: the user's check, and what it reads after the user is let in.
namespace login
{
// The server function's answer for a login (empty records when the pair is wrong) and the stored form the typed
// password was found to match (empty when none did).
struct Entrada
{
    QString lojas;   // retLojas
    QString usuario; // retUsuarioLojas
    QString config;  // retConfigSistema
    QString guardada;
};

// The typed password checked against the stored form (a salted, slow hash is checked on this side), then the
// server function called with that form as the proof. Throws db::DbError.
Entrada entra(janelas::Banco &banco, const QString &login, const QString &senha);

// The chain's stores and the user's record with its stores, as entra() answers them, for a user already let in.
// A failed read leaves its line in the error log ("Lojas da Sessão") and answers nothing.
std::optional<Entrada> lojasAtuais(janelas::Banco &banco, janelas::RegistroErros &erros, int idUsuario);

// An old form of the password replaced by the new one, only while the old form is still there: a change made
// meanwhile is not overwritten. Throws db::DbError.
void refazSenha(janelas::Banco &banco, const QString &login, const QString &nova, const QString &antiga);

// The general parameters and the logged-in user's profile, read into the central module by its facade.
void leParametros(janelas::Leituras &leituras);
void lePerfil(janelas::Leituras &leituras, int idUsuario);

// The update folder of the parameters; empty when none is set or it cannot be read.
QString pastaAtualizacao(janelas::Leituras &leituras);

enum class Ofertas
{
    Entrando, // items whose offer starts by today and has not been started
    Saindo    // items whose offer ended before today and has not been ended
};

// The offer items to start or end today (yymmdd), counted on the central module's query as its steps read it: a
// failed statement raises modulo::FalhaModulo with the module's text; a failure reading the count db::DbError.
int contaOfertas(janelas::Banco &banco, janelas::Leituras &leituras, Ofertas ofertas, const QString &hoje);
} // namespace login
