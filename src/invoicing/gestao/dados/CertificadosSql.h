#pragma once

#include "core/ResultadoBanco.h"
#include "core/ResultadoLog.h"
#include "platform/db/DbQuery.h"

#include <QList>
#include <QString>
#include <QStringList>

struct AntesAlteracao;
namespace janelas
{
class Alteracoes;
}

// The stores' certificates (series, scrambled password, expiry, PFX path) on a query of their own. Every value
// is bound.
namespace gestao
{
// A store's certificate as the window saves it.
struct Certificado
{
    int loja = 0;
    QString serie, senhaCifrada, validade, caminho;
};

// What the change log records of a password change: never the password itself.
struct TrocaSenha
{
    QString data, hora, usuario, codigo, complemento;
};

class CertificadosSql
{
public:
    explicit CertificadosSql(db::DbConnection &conexao) : m_q(&conexao) {}

    // Every store by id: id, CNPJ, trade name, series, scrambled password, expiry, PFX path.
    QList<QStringList> lojas();
    // Whether the NF-e settings have their row.
    bool temConfiguracao();
    // A store's scrambled password; empty when there is none or it cannot be read.
    QString senhaGuardada(int loja);
    void grava(int loja, const QString &serie, const QString &senhaCifrada, const QString &validade,
               const QString &caminho);
    // The store `cnpj` as it stands: the before-image its alteration's change log compares with.
    static ResultadoLog antes(janelas::Alteracoes &alteracoes, const QString &cnpj, AntesAlteracao &antes);
    // The certificate saved and the store's change-log rows against `antes`, in one transaction: nothing kept when
    // the log refuses.
    ResultadoLog grava(janelas::Alteracoes &alteracoes, const Certificado &c, const QString &cnpj,
                       const AntesAlteracao &antes, const QString &complemento);
    // The password change into the change log by name only.
    void registraTrocaSenha(const TrocaSenha &t);

private:
    db::DbQuery m_q;
};
} // namespace gestao
