#include "catalog/inclusao/frm_ProdutosInclusao.h"

#include "catalog/TextoProduto.h"
#include "catalog/codigos/CodigosComum.h"
#include "catalog/dados/ProdutoCodigos.h"
#include "catalog/inclusao/CamposFiscais.h"
#include "catalog/inclusao/CamposProduto.h"
#include "catalog/inclusao/ChaveFamilia.h"
#include "catalog/inclusao/GeradorDescricao.h"
#include "catalog/inclusao/InclusaoComum.h"
#include "catalog/inclusao/Similar.h"
#include "catalog/inclusao/SubRegistros.h"
#include "catalog/inclusao/dados/InclusaoSql.h"
#include "catalog/produtos/frm_ConsProd.h"
#include "core/Meios.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "registries/janelas/AbreConsulta.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

using namespace inclusao;
using namespace inclusao::campos;

namespace
{
// The memo's lines each ending in a line break, as this window stores them; the last break only while the column
// has room for it, so a full memo is stored whole.
QString detalheComQuebraProdutosInclusao(const QString &memo)
{
    if (memo.isEmpty() || memo.size() >= MaximoDescDet)
        return memo;
    return memo + u'\n';
}

Money valorDeProdutosInclusao(const QLineEdit *e)
{
    return br::parseMoney(TFuncGerais::So_Numerosv(e->text())).value_or(Money());
}
} // namespace

bool TfrmProdutosInclusao::falha(const char *msg, const char *titulo, int aba, QWidget *foco)
{
    Mensagem(t(msg), titulo ? t(titulo) : QString());
    PageControl1->setCurrentIndex(aba);
    foco->setEnabled(true);
    foco->setFocus();
    return false;
}

bool TfrmProdutosInclusao::recusaTexto(const QString &recusa, int aba, QWidget *foco)
{
    if (recusa.isEmpty())
        return true;
    Mensagem(recusa, t("Validações Descrição"));
    PageControl1->setCurrentIndex(aba);
    foco->setFocus();
    return false;
}

bool TfrmProdutosInclusao::validacoes()
{
    if (edt_Markup->text().trimmed().size() < 2)
        Mensagem(t("Item Sem Markup definido"));
    if (!validaDescricao())
        return false;
    if (edtIdCbs->text().trimmed().isEmpty())
        return falha("Defina o Id do Perfil Fiscal CBS/IBS", nullptr, 2, edtIdCbs);
    return validaPeso() && validaRestante();
}

bool TfrmProdutosInclusao::validaDescricao()
{
    if (edt_DescProd->text().trimmed().size() < 3)
        return falha("Gere a Descrição do Produto", nullptr, 0, btn_GeraDescricao);
    if (Cb_IdentProd->currentIndex() < 0)
        return falha("Identifique o Produto", nullptr, 0, Cb_IdentProd);
    if (!recusaTexto(catalog::recusaDescricao(edt_DescProd->text()), 0, edt_DescComplementar) ||
        !recusaTexto(catalog::recusaMensagem(edt_Mensagem->text()), 1, edt_Mensagem))
        return false;
    if (Cb_TipoProduto->currentIndex() == catalog::codigos::TipoComposto && Cb_GanhoPerda->currentIndex() != 2 &&
        !(valorDeProdutosInclusao(edt_GanhoPerda) > Money()))
        return falha("Informe o % de Perda / Ganho", "Validação Compostos", 1, edt_GanhoPerda);
    return true;
}

bool TfrmProdutosInclusao::validaPeso()
{
    if (!(valorDeProdutosInclusao(edt_Peso_Liq) > Money()))
        return falha("Informe o Peso Líquido em Quilos, por Favor", "Validação", 0, edt_Peso_Liq);
    return true;
}

bool TfrmProdutosInclusao::validaRestante()
{
    const auto data = [](const QLineEdit *e) { return br::parseDate(e->text().trimmed()); };
    const Falha falhaNaAba = [this](const char *msg, const char *titulo, int aba, QWidget *foco) {
        return falha(msg, titulo, aba, foco);
    };
    if (!verificaIdentificacao(this, btc_ConsCategoria, btc_ConsFab, falhaNaAba))
        return false;
    if (Ck_Sazonal->isChecked())
    {
        // a text that is no date fails as a short one does
        if (TFormBase::So_Numeros(edt_IniSazo->text()).size() < 6 || !data(edt_IniSazo))
            return falha("Início de Sazonalidade Inválida", "Validações Produto", 0, edt_IniSazo);
        if (TFormBase::So_Numeros(edt_FimSazo->text()).size() < 6 || !data(edt_FimSazo))
            return falha("Fim de Sazonalidade Inválida", "Validações Produto", 0, edt_FimSazo);
        if (*data(edt_FimSazo) < *data(edt_IniSazo))
            return falha("Fim de Sazonalidade maior que Início", "Validações Produto", 0, edt_FimSazo);
    }
    else
    {
        edt_IniSazo->clear();
        edt_FimSazo->clear();
    }
    if (!verificaUnidade(this, falhaNaAba))
        return false;
    const int tipo = Cb_TipoProduto->currentIndex();
    if ((tipo == catalog::codigos::TipoKit || tipo == catalog::codigos::TipoComposto) && Grid_Kit->RowCount() <= 1)
        return falha("Informe os Itens p/ Kit/Compostos", "Validações Produto", 1, btc_Kit);
    ajustaValidade(this);
    if (Ck_Controlado->isChecked() && edt_RegMS->text().trimmed().size() < 8)
        return falha("Informe o Registro no Ministério da Saúde", "Validações Produto", 1, edt_RegMS);
    if (!verificaFiscal(this, edt_NCM->text().trimmed().size() >= 8, falhaNaAba))
        return false;
    if (edt_CstVarejo->text().trimmed() == u"60" && edt_Cfop->text().trimmed() != u"5405")
    {
        Mensagem(t("Para CST 60 use Cfop 5405"), t("Validações Produto"));
        PageControl1->setCurrentIndex(2);
    }
    return true;
}

ProdutoNovo TfrmProdutosInclusao::montaProduto()
{
    ProdutoNovo p;
    const auto flag = [](const QCheckBox *c) { return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); };
    const auto posicao = [](const QComboBox *c) { return QString::number(c->currentIndex()); };
    const auto dataInv = [](const QLineEdit *e) {
        const auto d = br::parseDate(e->text().trimmed());
        return e->text().size() > 5 && d ? TFuncGerais::Dat_Car(*d) : QStringLiteral(" ");
    };
    const bool composto = Cb_TipoProduto->currentIndex() == catalog::codigos::TipoComposto;
    using A = ArgProduto;
    montaProdutoComum(this, p);
    p[A::qtdunidadep] = decimal(edt_QtdUnidade->text().trimmed());
    bool grupo = false;
    for (int r = 1; r < Grid_Vinculos->RowCount() && !grupo; ++r)
        grupo = Grid_Vinculos->Cells(2, r) == u"OK" && Grid_Vinculos->Cells(1, r).trimmed().size() > 1;
    p[A::grupofamiliap] = grupo ? QStringLiteral("1") : QStringLiteral("0");
    p[A::impgondolap] = flag(Ck_ImpGondola);
    p[A::controlaestoqp] = flag(Ck_ControlaEstoque);
    p[A::sazonalp] = flag(Ck_Sazonal);
    p[A::sazoinip] = dataInv(edt_IniSazo);
    p[A::sazofimp] = dataInv(edt_FimSazo);
    p[A::fimfidelizadop] = edt_FimPromo->text().isEmpty() ? QString() : dataInv(edt_FimPromo);
    p[A::vendafidelp] = decimalOuZero(edt_PrecoPromo->text());
    p[A::vendapadraop] = decimal(edt_PrecoPadrao->text());
    p[A::confirmaprecop] = posicao(Cb_ConfPeso);
    p[A::medcontroladop] = flag(Ck_Controlado);
    p[A::registromsp] = edt_RegMS->text();
    p[A::solicitavendedorp] = flag(Ck_SolicitaVendedor);
    p[A::tipocomissaop] = posicao(Cb_TipComissao);
    p[A::comissaop] = decimal(edt_Comissao->text());
    p[A::multiplicacaop] = posicao(Cb_Multiplicacao);
    p[A::permitedescontop] = posicao(Cb_PermiteDesconto);
    p[A::minimop] = TFuncGerais::So_NumerosT(edt_QtdMinima->text());
    p[A::temporeposicaop] = TFuncGerais::So_NumerosT(edt_DiasReposicao->text());
    p[A::mensagemp] = edt_Mensagem->text();
    p[A::icmforap] = decimalOuZero(edt_IcmFora->text());
    p[A::modbcstp] = Cb_ModBcSt->currentText().left(1);
    p[A::icmsp] = decimalOuZero(edt_Icms10->text());
    p[A::redicmsp] = decimalOuZero(edt_RedBc10->text());
    p[A::icmsstp] = decimalOuZero(edt_IcmsSt->text());
    p[A::redstp] = decimalOuZero(edt_RedBcSt->text());
    p[A::mvap] = decimalOuZero(edt_Mva->text());
    p[A::mvaforap] = decimalOuZero(edt_MvaFora->text());
    p[A::ipip] = decimalOuZero(edt_IPI->text());
    p[A::fecpp] = decimalOuZero(edt_Fecp->text());
    p[A::exportaecomp] = flag(Ck_eCommerce);
    p[A::tipoexportacaop] = posicao(Rd_TipoEstoque);
    p[A::tipocargap] = posicao(Rd_TipoCarga);
    p[A::inipromoecomp] = edt_IniPromoEcommerce->text().isEmpty() ? QString() : dataInv(edt_IniPromoEcommerce);
    p[A::fimpromoecomp] = edt_FimPromoEcommerce->text().isEmpty() ? QString() : dataInv(edt_FimPromoEcommerce);
    p[A::vendapromoecomp] = decimalOuZero(edt_VendaEcommerce->text());
    const int tipo = Cb_TipoProduto->currentIndex();
    p[A::nivelp] = tipo == catalog::codigos::TipoKit        ? QStringLiteral("3")
                   : tipo == catalog::codigos::TipoComposto ? QStringLiteral("4")
                                                            : QStringLiteral("1");
    p[A::cst3090P] = QStringLiteral(" ");
    p[A::pesobrutoP] = decimal(edtPesoBruto->text());
    p[A::alturaP] = decimal(edtAltura->text());
    p[A::larguraP] = decimal(edtLargura->text());
    p[A::comprimentoP] = decimal(edtComprimento->text());
    p[A::pesoliqP] = decimal(edt_Peso_Liq->text());
    p[A::perdaganhoP] = composto ? decimal(edt_GanhoPerda->text()) : QStringLiteral("0");
    p[A::tipoperdaP] = composto ? QString::number(Cb_GanhoPerda->currentIndex()) : QStringLiteral("2");
    p[A::tempoprodP] = composto ? TimePicker1->time().toString(QStringLiteral("hh:mm:ss")) : QStringLiteral("00:00:00");
    p.eans = pacoteEans(*Grid_Ean);
    p.fornecCodigos = pacoteFornec(*Grid_Fornec);
    p.composto = pacoteComposto(*Grid_Kit);
    p.lojas = pacoteLojas(sessao().lojasRede, sessao().qtLojas, edt_PrecoPadrao->text(), sessao().nomeUsuario,
                          relogio::hoje(), relogio::hora());
    p.ibscbs = TFuncGerais::So_NumerosT(edtIdCbs->text());
    if (Ck_eCommerce->isChecked())
    {
        if (edt_DescExport->text().isEmpty())
            edt_DescExport->setText(QStringLiteral(" "));
        if (pNomeImagem.isEmpty())
            pNomeImagem = QStringLiteral(" ");
        p.ecommerce = pacoteEcommerce(edt_DescExport->text(), edtDepSec->text(), pNomeImagem.trimmed(),
                                      detalheComQuebraProdutosInclusao(MemoDesc->toPlainText()),
                                      relogio::hoje());
    }
    return p;
}

void TfrmProdutosInclusao::btnSalvarClick()
{
    if (!confereTamanhos())
        return;
    if (!Confirma(t("Confirma Gravação ?")))
        return;
    janelas::conecta(this);
    if (!public_GerouDescricao)
    {
        btn_GeraDescricao->setEnabled(true);
        Mensagem(t("Pressione ENTER p/Gerar Descrição"));
        PageControl1->setCurrentIndex(0);
        btn_GeraDescricao->setFocus();
        return;
    }
    if (!validacoes())
        return;
    if (Cb_GanhoPerda->currentIndex() == 2)
        edt_GanhoPerda->setText(QStringLiteral("0"));
    if (Cb_TipoProduto->currentIndex() != catalog::codigos::TipoComposto)
        TimePicker1->setTime(QTime(0, 0));
    antesDaGravacao();
    mostraAcesso(true);
    const ProdutoNovo p = montaProduto();
    QList<MembroFamilia> membros;
    for (int r = 1; r < Grid_Vinculos->RowCount(); ++r)
        if (Grid_Vinculos->Cells(1, r).trimmed().size() > 2 && !Grid_Vinculos->Cells(0, r).trimmed().isEmpty())
            membros << MembroFamilia{Grid_Vinculos->Cells(0, r).trimmed().toLongLong(), Grid_Vinculos->Cells(2, r) == u"OK"};
    const Gravacao g =
        gravaProduto(meios().banco.conexao(), p, bytesImagem, p[ArgProduto::grupofamiliap] == u"1", membros);
    mostraAcesso(false);
    switch (g.etapa)
    {
    case Gravacao::Gravado:
        break;
    case Gravacao::Chamada:
        return avisaFalhaGravacao(g.erro, {}, {});
    case Gravacao::Imagem:
        janelas::falhou(this,
                        {.local = QStringLiteral("Erro Insert frm_Produtos, Imagem"),
                         .texto = t("Erro de Conexão c/ Servidor/Internet"),
                         .titulo = t("Acesso ao Banco de Dados"),
                         .desconecta = false},
                        g.erro);
        return;
    case Gravacao::Familia:
        janelas::avisaSemConexao(this, t("Conexão com Banco,Atualização Produtos Família"));
        return;
    }
    avisaIncluido();
    if (p.eans.trimmed().size() < 4)
        Mensagem(t("ATENÇÃO: Produto sem EAN"));
    close();
}
