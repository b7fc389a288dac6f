#include "catalog/inclusao/frm_ProdutosInclusaoMono.h"

#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTime>

using namespace inclusao;

TfrmProdutosInclusaoMono::TfrmProdutosInclusaoMono(QWidget *parent, const janelas::Meios &m)
    : TfrmProdutosInclusao(parent, m, true)
{
    setObjectName(QStringLiteral("frmProdutosInclusaoMono"));
    setWindowTitle(QString::fromUtf8(" Inclusão Cadastro de Produtos - Mono Loja"));
    imagemMaxima = 240000;
    colunasKit = 6;
    Grid_Lojas->hide();

    QWidget *base = PageControl1->widget(0);
    auto *g0 = static_cast<QGridLayout *>(base->layout());
    g0->addWidget(janelas::rotulo(QString::fromUtf8("Quantidade de Volumes"), base), 10, 3);
    g0->addWidget(edt_PrecoPromo, 11, 3);
    edt_PrecoPromo->show();
    setMaxLength(edt_PrecoPromo, 2);
    OnKeyPress(edt_PrecoPromo, &TfrmProdutosInclusaoMono::SoNumeros);

    PageControl1->addTab(paginaDeposito(), QString::fromUtf8("Dados Depósito"));
    for (QLineEdit *e : {edt_CompGondola, edt_AltGondola, edt_LargGondola, edt_CompPrateleira, edt_AlturaPrateleira,
                         edt_LarguraPrateleira, edt_PesoPalet, edt_TempMaxima, edt_TempMinima})
        OnKeyPress(e, &TfrmProdutosInclusaoMono::SoNumerosDecimais);
    for (QLineEdit *e : {edt_AndarGondola, edt_QtdGondola, edt_QtdMinimaGondola, edt_QtdBase, edt_Altura,
                         edt_TotalPalet, edt_VidaUtil, edt_Empilhamento})
        OnKeyPress(e, &TfrmProdutosInclusaoMono::SoNumeros);
}

TfrmProdutosInclusaoMono::~TfrmProdutosInclusaoMono() = default;

bool TfrmProdutosInclusaoMono::validacoes()
{
    if (edt_Markup->text().trimmed().size() < 2)
        Mensagem(QString::fromUtf8("Item Sem Markup definido"));
    if (edtIdCbs->text().trimmed().isEmpty())
        return falha("Defina o Id do Perfil Fiscal CBS/IBS", nullptr, 2, edtIdCbs);
    if (!validaDescricao() || !validaPeso())
        return false;
    if (!(br::parseMoney(TFuncGerais::So_Numerosv(edt_Markup->text())).value_or(Money()) > Money()))
        return falha("Informe o Markup, por Favor", nullptr, 0, edt_Markup);
    return validaRestante();
}

ProdutoNovo TfrmProdutosInclusaoMono::montaProduto()
{
    ProdutoNovo p = TfrmProdutosInclusao::montaProduto();
    using A = ArgProduto;
    // the inputs this window has no control for
    p[A::fimfidelizadop].clear();
    p[A::minimop] = QStringLiteral("0");
    p[A::icmforap] = QStringLiteral("0");
    p[A::inipromoecomp].clear();
    p[A::fimpromoecomp].clear();
    p[A::vendafidelp] = decimal(edt_PrecoPromo->text());
    // the deposit page goes into the store's row
    p.lojas = pacoteLojas(sessao().lojasRede, sessao().qtLojas, edt_PrecoPadrao->text(), sessao().nomeUsuario,
                          relogio::hoje(), relogio::hora(), camposLoja());
    if (Ck_eCommerce->isChecked())
        p.ecommerce = pacoteEcommerce(edt_DescExport->text(), edtDepSec->text(), pNomeImagem.trimmed(),
                                      MemoDesc->toPlainText(), relogio::hoje());
    return p;
}

void TfrmProdutosInclusaoMono::antesDaGravacao()
{
    if (!Ck_eCommerce->isChecked())
        Mensagem(QString::fromUtf8("Produto não Está Marcado para Exportação no eCommerce."));
}
