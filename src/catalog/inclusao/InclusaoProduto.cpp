/*
 * Carries the behaviour shared by the product inclusion windows: building the identification
 * controls, remembering the list choice, and reading a similar product. A similar product is found
 * either by the code picked in the look-up or by the family key, and the result goes to the window
 * through aplicaSimilar.
 */
#include "catalog/inclusao/InclusaoProduto.h"

#include "catalog/inclusao/CamposFiscais.h"
#include "catalog/inclusao/CamposProduto.h"
#include "catalog/inclusao/ChaveFamilia.h"
#include "catalog/inclusao/Similar.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TInclusaoProduto::TInclusaoProduto(QWidget *parent, const janelas::Meios &m) : TFormBase(parent, m), m_faces(m) {}

TInclusaoProduto::~TInclusaoProduto() = default;

void TInclusaoProduto::criaIdentificacao(QWidget *dono)
{
    using namespace inclusao::campos;
    Cb_IdentProd = lista(dono, "Cb_IdentProd", {}, -1);
    Cb_Marca = lista(dono, "Cb_Marca", {}, -1);
    Cb_IdentUnidade = lista(dono, "Cb_IdentUnidade", {}, -1);
    edt_QtdUnidade = campo(dono, "edt_QtdUnidade", 8);
    lbl_NaQtde = new QLabel(dono);
    lbl_NaQtde->setObjectName(QStringLiteral("lbl_NaQtde"));
    edt_DescComplementar = campo(dono, "edt_DescComplementar", 20);
    btn_GeraDescricao = botao(dono, "btn_GeraDescricao", "Gera Descrição");
    btnSimilaridades = botao(dono, "btnSimilaridades", "Busca similaridades");
    edt_DescProd = campo(dono, "edt_DescProd", 0, false);
    edt_Gondola = campo(dono, "edt_Gondola", 40);
}

void TInclusaoProduto::ligaIdentificacao()
{
    for (QComboBox *c : {Cb_IdentProd, Cb_Marca, Cb_IdentUnidade})
        connect(c, &QComboBox::activated, this, [this, c] { Cb_IdentProdChange(c); });
}

void TInclusaoProduto::Cb_IdentProdChange(QComboBox *lista)
{
    // One index serves all three lists and holds the latest choice made in any of them. The
    // activated signal comes only from the user, so setting a list from code does not change it.
    Public_Ind = lista->currentIndex();
}

void TInclusaoProduto::IdentKeyEnter(QComboBox *lista)
{
    // Touching an identification list makes the generated description out of date, so it has to be
    // generated again.
    public_GerouDescricao = false;
    lista->setCurrentIndex(Public_Ind);
}

bool TInclusaoProduto::BuscaFamilia(const QString &valor, const QString &lTipo)
{
    // Only the "NatRec" look-up depends on the chosen PIS/COFINS CST; the others get an empty one.
    // fiscais starts as null and must be set before this is called.
    return fiscais->BuscaFamilia(valor, lTipo, lTipo == u"NatRec" ? fiscais->cstPisCofins() : QString());
}

int TInclusaoProduto::FindInList(const QStringList &list, const QString &texto)
{
    return inclusao::posicaoPorCodigo(list, texto);
}

void TInclusaoProduto::btnSimilaridadesClick()
{
    // With a code above 0 the chosen product is read by that code. With 0 the reading falls back
    // on familiaProd and is presented as an offer.
    codigoProduto = inclusao::escolheProduto(this, m_faces);
    if (codigoProduto > 0)
        similarEscolhido();
    carregaSimilaridades(familiaProd, codigoProduto);
    edt_DescComplementar->setFocus();
}

void TInclusaoProduto::carregaSimilaridades(const QString &familia, qint64 codigo)
{
    // codigo only tells whether to read by code; the code itself comes from codigoProduto, which
    // must be set beforehand. When nothing is found the window stays as it is.
    if (const std::optional<inclusao::Similar> s =
            inclusao::leSimilar(meios().banco, familia, codigo ? codigoProduto : 0))
        aplicaSimilar(*s, codigo == 0);
}

void TInclusaoProduto::avisaFalhaGravacao(const QString &erro, const QString &tituloErro,
                                          const QString &tituloNovamente)
{
    using inclusao::campos::t;
    Mensagem(t("Erro de Gravação Produtos 2 ") + erro, tituloErro);
    Mensagem(t("Tente Novamente, Por Favor"), tituloNovamente);
}

void TInclusaoProduto::avisaIncluido()
{
    using inclusao::campos::t;
    Mensagem(t("Produto incluído com Sucesso"), t("Inclusão de Produtos / Lojas"));
}
