#include "finance/recebimentos/frm_EstornoReceb.h"

#include "core/Meios.h"
#include "finance/recebimentos/dados/RecebSql.h"
#include "finance/recebimentos/frm_ConsRecebEfet.h"

TfrmEstornoReceb::TfrmEstornoReceb(QWidget *parent, const janelas::MeiosJanela &m)
    : TfrmEstornoPagto(parent, m, QStringLiteral("frmEstornoReceb"),
                       QStringLiteral("Estorna Baixa de Títulos a Receber"), QStringLiteral("Receita"),
                       QStringLiteral("Erro Select, EstornoReceb"))
{
}

TfrmEstornoReceb::~TfrmEstornoReceb() = default;

std::unique_ptr<TfrmConsPagtoEfet> TfrmEstornoReceb::novaConsulta()
{
    return std::make_unique<TfrmConsRecebEfet>(this, meios());
}

QString TfrmEstornoReceb::textoObs(const QString &id, const QString &pagto, const QString &doc) const
{
    return QStringLiteral("Estorno Tít. id ") + id + QStringLiteral(" Recebido ") + pagto + QStringLiteral(" Doc.") +
           doc;
}

db::FunctionAnswer TfrmEstornoReceb::chamaEstorno(const QStringList &args)
{
    return finance::recebimentos::RecebSql(meios().banco.conexao()).estorna(args);
}
