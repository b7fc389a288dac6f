#pragma once

#include "core/ResultadoBanco.h"
#include "platform/db/DbQuery.h"

#include <QList>
#include <QString>
#include <QStringList>

// The stores' certificates (series, scrambled password, expiry, PFX path) on a query of their own. Every value
// is bound.
namespace gestao
{
// What the change log records of a password change: never the password itself.
struct TrocaSenha
{
    QString data, hora, usuario, codigo, complemento;
};

class CertificadosSql
{
public:
    explicit CertificadosSql(db::DbConnection &conexao) : m_q(&conexao) {}

    // The store record the change log reads, the password's text left out.
    static QString sqlLogLoja();

    // Every store by id: id, CNPJ, trade name, series, scrambled password, expiry, PFX path.
    QList<QStringList> lojas();
    // Whether the NF-e settings have their row.
    bool temConfiguracao();
    // A store's scrambled password; empty when there is none or it cannot be read.
    QString senhaGuardada(int loja);
    void grava(int loja, const QString &serie, const QString &senhaCifrada, const QString &validade,
               const QString &caminho);
    // The password change into the change log by name only.
    void registraTrocaSenha(const TrocaSenha &t);

private:
    db::DbQuery m_q;
};
} // namespace gestao
