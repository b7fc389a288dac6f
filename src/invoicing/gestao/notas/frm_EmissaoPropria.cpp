#include "invoicing/gestao/notas/frm_EmissaoPropria.h"

#include "invoicing/gestao/Comum.h"
#include "platform/db/DbQuery.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QVBoxLayout>

TfrmEmissaoPropria::TfrmEmissaoPropria(QWidget *parent) : TRelNFeEmitidas(parent)
{
    setObjectName(QStringLiteral("frmEmissaoPropria"));
    setWindowTitle(QStringLiteral("Relatório NFe Emitidas -  RNF002"));
    rgTipo = new QGroupBox(QStringLiteral(" Tipo de Entrada"), this);
    grupoTipo = nfe::gestao::grupoRadio(
        rgTipo, {QStringLiteral("A - Todas as Notas de Emissão Própria"), QStringLiteral("E - Entrada "),
                 QStringLiteral("V - Vendas  "), QStringLiteral("W - Venda Grupo"),
                 QStringLiteral("D - Devolução Saída "), QStringLiteral("d - Dev.Entrada "),
                 QStringLiteral("T - Transferência  "), QStringLiteral("P - Produtor Rural")});
    m_corpo->addWidget(rgTipo);
    resize(560, 520);
}

TfrmEmissaoPropria::~TfrmEmissaoPropria() = default;

QString TfrmEmissaoPropria::tipo() const
{
    const int i = grupoTipo->checkedId();
    return i <= 0 ? QString() : grupoTipo->button(i)->text().left(1);
}

void TfrmEmissaoPropria::liga(db::DbQuery &q, const Periodo &p) const
{
    q.ParamByName(QStringLiteral("ini")).setAsString(p.ini);
    q.ParamByName(QStringLiteral("fim")).setAsString(p.fim);
    if (!tipo().isEmpty())
        q.ParamByName(QStringLiteral("tipo")).setAsString(tipo());
    if (!p.loja.isEmpty())
        q.ParamByName(QStringLiteral("loja")).setAsString(p.loja);
}

void TfrmEmissaoPropria::existencia(db::DbQuery &q, const Periodo &p) const
{
    QString sql = QStringLiteral("SELECT id_nf, tipo_nf FROM nota a WHERE emissao >= :ini AND emissao <= :fim "
                                 "AND a.tpnf = '1'");
    if (!tipo().isEmpty())
        sql += QStringLiteral(" AND a.tipo_nf = :tipo");
    if (!p.loja.isEmpty())
        sql += QStringLiteral(" AND loja = :loja");
    q.setSql(sql + QStringLiteral(" LIMIT 1"));
    liga(q, p);
}

void TfrmEmissaoPropria::relatorio(db::DbQuery &q, const Periodo &p) const
{
    QString sql = QStringLiteral(
        "SELECT a.cnpj, a.nota, a.serie, a.modelo, a.emissao, a.recebimento, a.dtdg, a.hora_dg, a.vltotal, b.id_prod, "
        "b.custunit, b.custimpo, b.cst, c.descricao, b.qtd_entrada, unidades_embalagem(b.qtd_entrada, b.qcom) AS qcom, "
        "b.vprod, b.custant, b.cfop, b.venda2, "
        "b.origem, b.picms, b.redbc, b.ncm, b.dtdg, a.loja, d.nome_usuario, f.fantasia, a.tipo_nf, a.inf_adic "
        "FROM nota a, nota_items b, produtos c, usuarios d, lojas f "
        "WHERE (a.emissao >= :ini AND a.emissao <= :fim AND a.tpnf = '1'");
    if (!tipo().isEmpty())
        sql += QStringLiteral(" AND a.tipo_nf = :tipo");
    if (!p.loja.isEmpty())
        sql += QStringLiteral(" AND a.loja = :loja");
    q.setSql(sql + QStringLiteral(" AND a.id_nf = substr(b.id_nfi, 1, 26) AND c.id_produto = b.id_prod "
                                  "AND a.id_usu = d.id_usuario AND f.id_loja::text = ltrim(trim(a.loja), '0')) "
                                  "ORDER BY a.id_nf, b.sequencia"));
    liga(q, p);
}
