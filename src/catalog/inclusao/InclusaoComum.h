#pragma once

#include "catalog/inclusao/CamposProduto.h"
#include "catalog/inclusao/ChaveFamilia.h"
#include "catalog/inclusao/GravaProduto.h"
#include "catalog/inclusao/PerfilFiscal.h"
#include "core/FuncoesGerais.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"

#include <QComboBox>
#include <QLineEdit>
#include <functional>
#include <initializer_list>

namespace janelas
{
class Banco;
}

namespace inclusao
{
struct Listas;

// What the two inclusion windows (the full one and the reduced one) check and send alike.

// The lists of names, brands, units and fiscal profiles; false, after the connection message, when they cannot be
// read.
bool leListasInclusao(janelas::Banco &banco, Listas &l);

// One check before the save: whether it failed, its message, its title (none: nullptr), the page it is on and the
// control that gets the focus.
struct Verificacao
{
    bool falhou;
    const char *mensagem;
    const char *titulo;
    int aba;
    QWidget *foco;
};
// The window's own way of showing a failed check.
using Falha = std::function<bool(const char *mensagem, const char *titulo, int aba, QWidget *foco)>;
// True when none failed; else the first that failed, shown through `falha`.
bool passa(std::initializer_list<Verificacao> verificacoes, const Falha &falha);

// Brand, unit, quantity, category, PIS/COFINS CST and manufacturer; a missing category or manufacturer puts the
// focus on `categoria` or `fabricante`.
template <class W> bool verificaIdentificacao(W *w, QWidget *categoria, QWidget *fabricante, const Falha &falha)
{
    const char *descricao = "Validações Descrição";
    return passa({{w->Cb_Marca->currentIndex() < 0, "Identifique a Marca", descricao, 0, w->Cb_Marca},
                  {w->Cb_IdentUnidade->currentIndex() < 0, "Identifique a Unidade", descricao, 0, w->Cb_IdentUnidade},
                  {w->edt_QtdUnidade->text().trimmed().isEmpty(), "Identifique a Quantidade na Unidade", descricao, 0,
                   w->edt_QtdUnidade},
                  {w->edt_Categoria->text().trimmed().size() < 11, "Identifique a Categoria", "Validações Categoria", 0,
                   categoria},
                  {w->cmb_CstPisCof->currentIndex() < 0, "Selecione um CST PIS/COFINS.", descricao, 2, w->cmb_CstPisCof},
                  {w->edt_CnpjFab->text().trimmed().size() < 11, "Identifique o Fabricante", "Validações Produto", 0,
                   fabricante}},
                 falha);
}

// The purchase unit and its conversion factor.
template <class W> bool verificaUnidade(W *w, const Falha &falha)
{
    const char *unidade = "Validações Unidade Padrão";
    const bool semFator = !(br::parseMoney(TFuncGerais::So_Numerosv(w->edt_Fator->text())).value_or(Money()) > Money());
    return passa({{w->cb_Unidade->currentIndex() < 0, "Identifique a Unidade Padrão", unidade, 0, w->cb_Unidade},
                  {semFator, "Identifique o Fator de Conversão", unidade, 0, w->edt_Fator}},
                 falha);
}

// The shelf life as sent: three digits for a fractioned product, "000" otherwise.
template <class W> void ajustaValidade(W *w)
{
    w->edt_Validade->setText(w->Cb_IntFra->currentIndex() == 1
                                 ? TFuncGerais::completaZerosEsquerda(w->edt_Validade->text().trimmed(), 3)
                                 : QStringLiteral("000"));
}

// NCM (`ncmValido` says whether it will do), origin, fiscal profile and CFOP.
template <class W> bool verificaFiscal(W *w, bool ncmValido, const Falha &falha)
{
    const char *produto = "Validações Produto";
    return passa({{!ncmValido, "Informe o código e a descrição NCM", produto, 2, w->edt_NCM},
                  {w->cmb_Origem->currentIndex() < 0, "Informe a Origem", produto, 2, w->cmb_Origem},
                  {w->cmb_PerfilFiscal->currentIndex() < 0, "Informe o Perfil Fiscal", produto, 2, w->cmb_PerfilFiscal},
                  {w->edt_Cfop->text().size() < 4, "Informe o Cfop Saída Interna", produto, 2, w->edt_Cfop}},
                 falha);
}

// The inputs both windows fill from the same controls.
template <class W> void montaProdutoComum(W *w, ProdutoNovo &p)
{
    const auto posicao = [](const QComboBox *c) { return QString::number(c->currentIndex()); };
    using A = ArgProduto;
    p[A::descricaop] = w->edt_DescProd->text().trimmed().left(50);
    p[A::idnomeprodutop] = TFuncGerais::completaZerosEsquerda(w->pcId_IdentProd, 7);
    p[A::idmarcap] = TFuncGerais::completaZerosEsquerda(w->pcId_IdentMarca, 7);
    p[A::idunidadep] = TFuncGerais::completaZerosEsquerda(w->pcId_IdentUnidade, 7);
    p[A::familiap] =
        chaveFamilia(w->pcId_IdentProd, w->pcId_IdentMarca, w->pcId_IdentUnidade, w->edt_QtdUnidade->text());
    p[A::categoriap] = w->edt_Categoria->text();
    p[A::cnpjfabp] = w->edt_CnpjFab->text();
    p[A::inifidelp] = TFuncGerais::Dat_Car(relogio::hoje());
    p[A::tipoprodutop] = posicao(w->Cb_TipoProduto);
    p[A::especprodutop] = posicao(w->Cb_IntFra);
    p[A::desmembrakitp] = QStringLiteral("1");
    p[A::validadediasp] = w->edt_Validade->text();
    p[A::fabmercadoriap] = posicao(w->Rd_OrigemProduto);
    p[A::classificacaop] = posicao(w->cmb_ClassMerc);
    p[A::ncmp] = w->edt_NCM->text();
    p[A::cestp] = w->edt_Cest->text();
    p[A::origemp] = posicao(w->cmb_Origem);
    p[A::perfilfiscalp] = TFuncGerais::Le_Campo(1, campos::perfilDoItem(w->cmb_PerfilFiscal));
    p[A::beneffiscalp] = w->edt_Beneficio->text().toUpper();
    p[A::cfopp] = w->edt_Cfop->text();
    p[A::modbcp] = w->Cb_ModBc->currentText().left(1);
    p[A::gondolap] = w->edt_Gondola->text().trimmed().left(40);
    p[A::cstpiscofinsp] = posicao(w->cmb_CstPisCof);
    p[A::cstipip] = posicao(w->Cmb_CstIpi);
    p[A::natRecP] = w->edt_NatRec->text().trimmed();
    p[A::unidadeP] = w->cb_Unidade->currentText();
    p[A::qtdcaixaP] = decimal(w->edt_Fator->text());
    p[A::markupP] = decimal(w->edt_Markup->text());
}
} // namespace inclusao
