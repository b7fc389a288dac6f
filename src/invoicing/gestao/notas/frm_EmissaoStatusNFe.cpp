#include "invoicing/gestao/notas/frm_EmissaoStatusNFe.h"

#include "platform/db/DbQuery.h"

TfrmEmissaoStatusNFe::TfrmEmissaoStatusNFe(QWidget *parent) : TRelNFeEmitidas(parent)
{
    setObjectName(QStringLiteral("frmEmissaoStatusNFe"));
    setWindowTitle(QStringLiteral("Relatório de Status de NFe Emitidas -  RNF008"));
}

TfrmEmissaoStatusNFe::~TfrmEmissaoStatusNFe() = default;

void TfrmEmissaoStatusNFe::relatorio(db::DbQuery &q, const Periodo &p) const
{
    q.setSql(QStringLiteral("SELECT mensagem, id_loja, num_nfe, serie_nfe, cnpj_dest, coalesce(razaosocial, '') AS "
                            "razaosocial, chave, prot_aut, data_ocor, hora_ocor, status FROM nfe_lojas "
                            "LEFT JOIN fornecclientes ON cnpj_dest = id_cnpj "
                            "WHERE (data_ocor >= :ini AND data_ocor <= :fim)") +
             (p.loja.isEmpty() ? QString() : QStringLiteral(" AND id_loja = :loja")) +
             QStringLiteral(" ORDER BY data_ocor, id_nfe"));
    q.ParamByName(QStringLiteral("ini")).setAsString(p.ini);
    q.ParamByName(QStringLiteral("fim")).setAsString(p.fim);
    if (!p.loja.isEmpty())
        q.ParamByName(QStringLiteral("loja")).setAsInteger(p.loja.toInt());
}
