#include "purchasing/pedidos/PedidoBase.h"

#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "purchasing/pedidos/PedidoBaseComum.h"
#include "registries/comum/Regime.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>

// The order's terms: the installments, the header checks, the stored order shown, and the terms and lines
// packed for the server.

void TPedidoBase::edt_ParcelasEnter()
{
    for (int i = 0; i < 7; ++i)
    {
        edt_Pr[i]->setEnabled(false);
        if (i > 0)
            edt_Pr[i]->clear();
    }
    int n = pedidobase::inteiro(edt_Parcelas->text());
    if (n == 0)
        n = 1;
    if (n > 7)
    {
        Mensagem(QStringLiteral("ATENÇÃO: Esses prazos são informativos no pedido, até 7 vencimentos, embora a Nota "
                                "possa conter inúmeros meses de prazo"),
                 QStringLiteral("Dados do Vencimento em Dias"));
        n = 7;
    }
    for (int i = 0; i < n; ++i)
        edt_Pr[i]->setEnabled(true);
    edt_Pr[0]->setFocus();
}

void TPedidoBase::cb_CifFobChange()
{
    edtFreteSeguro->setEnabled(true);
    if (cb_CifFob->currentIndex() == 1)
        edtFreteSeguro->setFocus();
    else
        edt_ComprasDias->setFocus();
}

namespace
{
std::optional<QDate> limiteDigitado(const QString &texto)
{
    const QString d = TFormBase::So_Numeros(texto);
    if (d.size() == 6)
    {
        const QDate r(2000 + d.mid(4, 2).toInt(), d.mid(2, 2).toInt(), d.left(2).toInt());
        return r.isValid() ? std::optional<QDate>(r) : std::nullopt;
    }
    return br::parseDate(texto.trimmed());
}
} // namespace

bool TPedidoBase::ValidaCabecalho()
{
    auto falha = [this](const char *texto, const char *titulo) {
        Mensagem(QString::fromUtf8(texto), QString::fromUtf8(titulo));
        return false;
    };
    const int n = pedidobase::inteiro(edt_Parcelas->text());
    if (n == 0)
        return falha("Informe o Número de Parcelas p/Prazo de Pagamento", "Prazo de Pagamento");
    if (edt_Limite->text().trimmed().size() < 6)
        return falha("Informe a Data Limite p/Recebimento do Pedido", "Data Limite Recebimento");
    const std::optional<QDate> limite = limiteDigitado(edt_Limite->text());
    if (!limite || *limite <= relogio::hoje())
        return falha("Informe Corretamente a Data Limite p/Recebimento do Pedido", "Data Limite Recebimento");
    if (pedidobase::inteiro(edt_PrazoEntrega->text()) == 0)
        return falha("Informe o Prazo de Entrega em Dias. Será utilizado no Cálculo da Reposição de Estoque",
                     "Prazo de Entrega em Dias");
    if (pedidobase::inteiro(edt_ComprasDias->text()) == 0)
        return falha("Informe o Prazo em Dias de quanto tempo deverá girar a Compra Efetuada",
                     "Duração das Compras em Dias");
    const int estat = pedidobase::inteiro(edt_DiasGiro->text());
    if (estat == 0)
        return falha("Informe qtos.Dias para Cálculo de Giro. Será utilizado no Cálculo de Venda Média Diária",
                     "Análise para Venda Média Diária");
    if (estat > 99)
        Mensagem(QStringLiteral("ATENÇÃO: Você pediu mais de 100 dias para Cáculo da Venda Média Diária"),
                 QStringLiteral("Análise para Venda Média Diária"));
    if (cb_TipoVencimento->currentIndex() < 0)
        return falha("Informe o Tipo de Vencimento p/ Cálculo das Parcelas", "Vencimento a Contar de que Parâmetro");
    if (cb_TipoSugestao->currentIndex() < 0)
        return falha("Informe o Tipo a ser Utilizado na Sugestão de Compras", "Sugestão de Compras");
    // every term up to the installments, the seventh too when there are more than seven
    for (int k = 1; k <= qMin(n, 7); ++k)
        if (pedidobase::inteiro(edt_Pr[k - 1]->text()) == 0)
            return falha("Informe Corretamente os Vencimentos em Dias", "Vencimento em Dias");
    edt_Limite->setText(br::formatDate(*limite));
    return true;
}

void TPedidoBase::mostraPedido(const QList<purchasing::LinhaLida> &linhas)
{
    if (linhas.isEmpty())
        return;
    const purchasing::LinhaLida &h = linhas.first();
    m_comprador = h.comprador;
    m_estado = h.estado;
    m_loja = h.loja.trimmed().isEmpty() ? QStringLiteral("00") : h.loja.trimmed();
    m_crt = So_Numeros(h.crt);
    edt_Comprador->setText(h.nomeComprador);
    edt_Lj->setText(h.loja);
    edt_Cnpj->setText(h.cnpj);
    edt_Razao->setText(h.razao);
    edt_Endereco->setText(h.endereco);
    const int crt = m_crt.toInt();
    edt_Crt->setText(registries::textoRegime(crt));
    cb_TipoEntrega->setCurrentIndex(So_Numeros(h.tipoEntrega).toInt());
    cb_TipoVencimento->setCurrentIndex(So_Numeros(h.tipoVenc).toInt());
    edt_Parcelas->setText(h.parcelas);
    for (int i = 0; i < 7; ++i)
        edt_Pr[i]->setText(h.prazos.value(i));
    edt_Limite->setText(dataTela(h.limite));
    edt_PrazoEntrega->setText(h.prazo);
    edt_ComprasDias->setText(h.diasGiro);
    cb_TipoSugestao->setCurrentIndex(So_Numeros(h.tipoSugest).toInt());
    edt_DiasGiro->setText(h.diasEstat);
    edt_Observacao->setText(h.obs1.trimmed());
    edt_Observacao2->setText(h.obs2.trimmed());
    edt_TotalNota->setText(br::formatFloat(pedidobase::FormatoTotal, TFuncGerais::moneyOf(numeroTela(h.total))));
    cb_CifFob->setCurrentIndex(So_Numeros(h.cifFob).toInt() == 1 ? 1 : 0);
    const Money frete = TFuncGerais::moneyOf(numeroTela(h.frete));
    edtFreteSeguro->setText(frete.isZero() ? QString() : br::formatFloat(QStringLiteral("0.00"), frete));

    const int minimo = m_tipo == Tipo::Alteracao ? 1 : 10;
    const int n = int(linhas.size());
    Grid_Item->setRowCount(qMax(n, minimo) + 1);
    for (int r = 0; r < Grid_Item->RowCount(); ++r)
        Grid_Item->setRowHeight(r, 22);
    const int d = m_tipo == Tipo::ConsultaRec ? 4 : 0;
    for (int r = 1; r <= n; ++r)
    {
        const purchasing::LinhaLida &l = linhas[r - 1];
        const Money unidades = TFuncGerais::moneyOf(numeroTela(l.unidades));
        const Money fator = TFuncGerais::moneyOf(numeroTela(l.fator));
        const Money estoque = TFuncGerais::moneyOf(numeroTela(l.estoque));
        Grid_Item->setCells(0, r, numeroTela(l.diasEstoq));
        Grid_Item->setCells(1, r, textoLoja(l.idLoja));
        Grid_Item->setCells(2, r, l.produto);
        Grid_Item->setCells(3, r, l.descricao);
        Grid_Item->setCells(4, r, numeroTela(l.fator));
        Grid_Item->setCells(5, r, numeroTela(l.caixas));
        Grid_Item->setCells(6, r, purchasing::textoCurtoVirgula(unidades));
        Grid_Item->setCells(7, r, numeroTela(l.custo));
        Grid_Item->setCells(
            8, r,
            purchasing::textoCurtoVirgula(purchasing::trunca2(unidades * TFuncGerais::moneyOf(numeroTela(l.custo)))));
        if (d)
        {
            Grid_Item->setCells(9, r, numeroTela(l.recUnid));
            Grid_Item->setCells(10, r, numeroTela(l.recVl));
            Grid_Item->setCells(11, r, numeroTela(l.icms));
            Grid_Item->setCells(12, r, numeroTela(l.icmsRec));
        }
        Grid_Item->setCells(9 + d, r, numeroTela(l.estoque));
        Grid_Item->setCells(10 + d, r,
                            l.estoque.isEmpty() ? QString() : purchasing::textoCurtoVirgula(estoque * fator));
        Grid_Item->setCells(11 + d, r, dataTela(l.ultVenda));
        Grid_Item->setCells(12 + d, r, dataTela(l.ultCompra));
        Grid_Item->setCells(13 + d, r, numeroTela(l.diasEstoq));
        Grid_Item->setCells(14 + d, r, numeroTela(l.media));
        Grid_Item->setCells(15 + d, r, l.idItens);
        Grid_Item->setCells(16 + d, r, QStringLiteral("A"));
    }
}

QString TPedidoBase::geraItens(const purchasing::CabecalhoPedido &c, bool alteracao, int &quantas) const
{
    QStringList linhas;
    const bool distribui = cb_TipoEntrega->currentIndex() == 2 && !alteracao;
    for (int r = 1; r < Grid_Item->RowCount(); ++r)
    {
        if (Grid_Item->Cells(2, r).trimmed().isEmpty())
            continue;
        purchasing::LinhaPedido l{Grid_Item->Cells(1, r),  Grid_Item->Cells(2, r),  Grid_Item->Cells(4, r),
                                  Grid_Item->Cells(13, r), Grid_Item->Cells(14, r), Grid_Item->Cells(5, r),
                                  Grid_Item->Cells(6, r),  Grid_Item->Cells(7, r),
                                  distribui ? Grid_Item->Cells(16, r) : QStringLiteral("0"),
                                  alteracao ? Grid_Item->Cells(15, r) : QString()};
        linhas << (alteracao ? purchasing::linhaAlteracao(c, l) : purchasing::linhaInclusao(c, l));
    }
    quantas = int(linhas.size());
    return linhas.join(u'|');
}

purchasing::TermosPedido TPedidoBase::termos(bool alteracao)
{
    purchasing::TermosPedido t;
    t.dia = TFuncGerais::Dat_Car(relogio::hoje());
    t.hora = relogio::hora().toString(QStringLiteral("HH:mm:ss"));
    const std::optional<QDate> limite = br::parseDate(edt_Limite->text().trimmed());
    t.limite = limite ? TFuncGerais::Dat_Car(*limite) : QString();
    const purchasing::CabecalhoPedido c{edt_Cnpj->text(), t.dia, t.limite, t.hora, m_crt};
    t.tripa = geraItens(c, alteracao, t.linhas);
    t.tipoVenc = QString::number(cb_TipoVencimento->currentIndex());
    t.parcelas = So_Numeros(edt_Parcelas->text());
    for (QLineEdit *e : edt_Pr)
        t.prazos << e->text();
    t.prazoEntrega = So_Numeros(edt_PrazoEntrega->text());
    t.tipoEntrega = QString::number(cb_TipoEntrega->currentIndex());
    t.diasGiro = So_Numeros(edt_ComprasDias->text());
    t.tipoSugest = QString::number(cb_TipoSugestao->currentIndex());
    t.diasEstat = So_Numeros(edt_DiasGiro->text());
    t.total = purchasing::numeroServidor(edt_TotalNota->text());
    t.usuario = QString::number(sessao().idUsuario);
    t.obs1 = edt_Observacao->text().trimmed().isEmpty() ? QStringLiteral(" ") : edt_Observacao->text();
    t.obs2 = edt_Observacao2->text().trimmed().isEmpty() ? QStringLiteral(" ") : edt_Observacao2->text();
    t.cifFob = cb_CifFob->currentIndex();
    if (edtFreteSeguro->text().trimmed().isEmpty())
        edtFreteSeguro->setText(QStringLiteral("0"));
    t.frete = purchasing::numeroServidor(edtFreteSeguro->text());
    return t;
}
