#pragma once

#include "core/ResultadoLog.h"
#include "platform/db/DbQuery.h"

#include <QList>
#include <QString>

struct AntesAlteracao;
namespace janelas
{
class Alteracoes;
}

// The NFC-e folder parameters for the SPED runs (Param_NFCe) on a query of their own. Every value is bound.
namespace gestao
{
struct ParamNfce
{
    int tipoBusca = 0;
    QString prefSuf;
    int fuso = 0;
    int tipoPasta = 0;
    QString pastaBusca, pastaVersao;
};

class ParamNfceSql
{
public:
    explicit ParamNfceSql(db::DbConnection &conexao) : m_q(&conexao) {}

    // The rows by id (one in use).
    QList<ParamNfce> linhas();
    bool vazia();
    // Row 1.
    void insere(const ParamNfce &p);
    // Every row (there is one).
    void altera(const ParamNfce &p);
    // The row as it stands: the before-image its alteration's change log compares with.
    static ResultadoLog antes(janelas::Alteracoes &alteracoes, AntesAlteracao &antes);
    // altera(p) and the change-log rows against `antes`, in one transaction: nothing kept when the log refuses.
    ResultadoLog altera(janelas::Alteracoes &alteracoes, const ParamNfce &p, const AntesAlteracao &antes);

private:
    db::DbQuery m_q;
};
} // namespace gestao
