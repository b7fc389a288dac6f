#pragma once

#include "platform/db/DbQuery.h"

#include <QList>
#include <QString>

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

    // The parameters row as the change log reads it.
    static QString sqlLog();
    // The rows by id (one in use).
    QList<ParamNfce> linhas();
    bool vazia();
    // Row 1.
    void insere(const ParamNfce &p);
    // Every row (there is one).
    void altera(const ParamNfce &p);

private:
    db::DbQuery m_q;
};
} // namespace gestao
