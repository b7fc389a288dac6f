#pragma once

#include "core/Meios.h"
#include "catalog/inclusao/CamposProduto.h"
#include "catalog/inclusao/GeradorDescricao.h"
#include "catalog/inclusao/dados/InclusaoSql.h"
#include "core/janelas/FormPadrao.h"
#include "core/FuncoesGerais.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <optional>

namespace janelas
{
class Banco;
}

// Reading the similar product of sel_Produtos_006, shared by the inclusion windows.
namespace inclusao
{
// The first record of retProduto as its "|" fields, field n at index n (trimmed); empty without a record.
QStringList registroSimilar(const QString &retProduto);
// Field n of such a record; empty beyond its end.
QString campoSimilar(const QStringList &registro, int n);
// True when every listed field is empty or a whole number (the fields that are list positions).
bool posicoesInteiras(const QStringList &registro, std::initializer_list<int> campos);
// The text after the last "-" of a field (the whole field without one).
QString ultimaParte(const QString &campo);
// The similar product's complement: each unit abbreviation of the list, in order, with a blank on each side, is
// sought in the description, and the text after it becomes the description searched next; empty when none is.
QString complementoSimilar(const QString &descricao, const QStringList &unidades);
// The last record of an answer's " * " list (each record's " | " fields); empty when there is none.
QStringList ultimoRegistro(const QString &texto);

// sel_Produtos_006 for a family (codigo 0) or a product; nothing, after "Erro de Conexão com Servidor/Internet na
// Consulta" and with the connection dropped, when the call fails.
std::optional<Similar> leSimilar(janelas::Banco &banco, const QString &familia, qint64 codigo);
// The family's offer of a similar product (`oferta`; a look-up is never asked): false, after the hint to "Buscar
// similaridades", when declined; accepted, the look-up button `busca` is disabled.
bool aceitaOferta(TFormBase &janela, const Similar &s, bool oferta, QPushButton *busca);
// The product chosen in the product look-up; 0 when none was.
qint64 escolheProduto(TFormBase *dono, const janelas::Meios &meios);
// "Produto similar com dados inválidos: nada foi carregado".
void similarInvalido(TFormBase &janela);

// "Gera Descrição" of the inclusion windows: the description from the three lists, the quantity and the
// complement, the family listed and offered. True when it was generated. `quantidadeSempre`: an empty quantity
// keeps its place; `gondolaSempre`: the gondola text is always the new description.
template <class W> bool geraNaInclusao(W *w, bool quantidadeSempre, bool gondolaSempre)
{
    const auto escolhido = [](const QComboBox *c) { return c->currentIndex() < 0 ? QString() : c->currentText(); };
    const Descricao d = geraDescricao(escolhido(w->Cb_IdentProd), escolhido(w->Cb_Marca),
                                      escolhido(w->Cb_IdentUnidade), w->edt_QtdUnidade->text(),
                                      w->edt_DescComplementar->text(), quantidadeSempre);
    QWidget *foco[] = {nullptr, w->Cb_IdentProd, w->Cb_Marca, w->Cb_IdentUnidade, w->edt_DescComplementar,
                       w->edt_QtdUnidade};
    if (d.foco != Descricao::Pronta && d.foco != Descricao::Complemento)
    {
        w->Mensagem(d.mensagem, d.titulo);
        foco[d.foco]->setFocus();
        return false;
    }
    w->pcId_IdentProd = d.codNome;
    w->pcId_IdentMarca = d.codMarca;
    w->pcId_IdentUnidade = d.codUnidade;
    w->edt_QtdUnidade->setText(d.quantidade);
    w->lbl_NaQtde->setText(d.rotulo);
    w->edt_DescProd->setText(d.texto);
    if (gondolaSempre || w->edt_Gondola->text().size() < 2)
        w->edt_Gondola->setText(d.texto.left(40));
    if (!d.ok())
    {
        // a refused description is never saved cut to 50 characters
        w->public_GerouDescricao = false;
        w->Mensagem(d.mensagem, d.titulo);
        w->Mensagem(QStringLiteral("Abrevie a Descrição Complementar"), QStringLiteral("Descrição"));
        w->edt_DescComplementar->setFocus();
        return false;
    }
    w->familiaProd = d.chave;
    w->BuscaFamilia(w->familiaProd, QStringLiteral("Família"));
    w->public_GerouDescricao = true;
    w->btnSimilaridades->setEnabled(true);
    w->carregaSimilaridades(w->familiaProd, 0);
    return true;
}

// A list position read from the record; -1 (no selection) outside the list.
inline void posicionaSimilar(QComboBox *c, int posicao)
{
    c->setCurrentIndex(posicao >= 0 && posicao < c->count() ? posicao : -1);
}

// The fields of the similar product's record that the inclusion windows read alike.
template <class W> void aplicaSimilarComum(W *w, const QStringList &f)
{
    const auto c = [&f](int n) { return campoSimilar(f, n); };
    const auto pos = [&c](int n) { return c(n).isEmpty() ? -1 : c(n).toInt(); };
    const auto digitos = [&c](int n) {
        const QString d = TFormBase::So_Numeros(c(n));
        return d.isEmpty() ? -1 : d.toInt();
    };
    w->edt_Categoria->setText(c(7));
    w->edt_CnpjFab->setText(c(8));
    w->edt_NCM->setText(c(9));
    w->edt_Beneficio->setText(c(11));
    w->edt_Cfop->setText(c(12));
    posicionaSimilar(w->Cb_ModBc, pos(14));
    posicionaSimilar(w->cmb_CstPisCof, digitos(29));
    posicionaSimilar(w->Cmb_CstIpi, digitos(30));
    w->edt_NatRec->setText(c(31));
    // the similar product's purchase unit goes to the top of the list
    const int unidade = w->cb_Unidade->findText(c(33));
    if (unidade >= 0)
    {
        w->cb_Unidade->removeItem(unidade);
        w->cb_Unidade->insertItem(0, c(33));
    }
    w->cb_Unidade->setCurrentIndex(0);
    w->edt_QtdUnidade->setText(QString(c(39)).replace(u'.', u','));
    posicionaSimilar(w->Cb_TipoProduto, pos(41));
    posicionaSimilar(w->Cb_IntFra, pos(42));
    w->Rd_OrigemProduto->setCurrentIndex(c(52) == u"0" ? 0 : 1);
    posicionaSimilar(w->cmb_ClassMerc, pos(53));
    posicionaSimilar(w->cmb_Origem, pos(55));
    w->Cb_IdentProd->setCurrentIndex(w->FindInList(campos::itensDaLista(w->Cb_IdentProd), ultimaParte(c(59))));
    w->Cb_Marca->setCurrentIndex(w->FindInList(campos::itensDaLista(w->Cb_Marca), ultimaParte(c(60))));
    w->Cb_IdentUnidade->setCurrentIndex(
        w->FindInList(campos::itensDaLista(w->Cb_IdentUnidade), ultimaParte(c(61))));
    w->edt_Fator->setText(c(63).isEmpty() ? QStringLiteral("0") : QString(c(63)).replace(u'.', u','));
    w->cb_Unidade->setCurrentIndex(w->cb_Unidade->findText(c(64)));
}

// The similar product's fiscal profile: chosen in the list by its id and copied from there, or, when the list
// lacks it, its fields as the record gives them (field 6 the FECP, field 7 the ICMS-credit flag).
template <class W> void aplicaPerfilSimilar(W *w, const QStringList &r)
{
    const auto campo = [&r](int n) { return r.value(n).trimmed(); };
    const int achado = campos::indicePerfil(w->cmb_PerfilFiscal, campo(0));
    w->cmb_PerfilFiscal->setCurrentIndex(achado);
    if (achado >= 0)
    {
        w->aplicaPerfilFiscal();
        return;
    }
    w->edt_IdPerfil->setText(campo(0));
    w->edt_ICMS->setText(TFormBase::So_Numerosv(campo(2)));
    w->edt_CstVarejo->setText(campo(3));
    w->edt_RedBc->setText(TFormBase::So_Numerosv(campo(4)));
    w->edt_Fecp->setText(TFormBase::So_Numerosv(campo(5)));
    w->Ck_Credito->setChecked(campo(6) == u"1");
}

// The descriptions of the other answers that the inclusion windows show alike.
template <class W> void aplicaDescricoesSimilar(W *w, const Similar &s)
{
    if (const QStringList r = ultimoRegistro(s.retNcm); !r.isEmpty())
        w->edt_Desc_NCM->setText(r[0]);
    if (const QStringList r = ultimoRegistro(s.retCategorias); !r.isEmpty())
        w->edt_DescCategoria->setText(r[0]);
    if (const QStringList r = ultimoRegistro(s.retBeneficio); !r.isEmpty())
        w->edt_Beneficio->setText(r[0]);
    if (const QStringList r = ultimoRegistro(s.retForCli); !r.isEmpty())
        w->edt_RazaoFab->setText(r[0]);
    if (const QStringList r = ultimoRegistro(s.retCFOP); !r.isEmpty())
        w->edt_DescCFOP->setText(r[0]);
}
} // namespace inclusao
