/*
 * Prepares a database, a logged-in session and an open inclusion window for tests that run on more
 * than one window type. SetUp goes from the data to the session and then to the window W, and
 * TearDown takes them down in reverse. The fill-in helpers write straight into the widgets, so W
 * must expose the members they use under the same names. Test classes that are templates
 * themselves reach the members through this->, since their base depends on W.
 */
#pragma once

#include "../ProdutoFixture.h"

#include "catalog/Registro.h"
#include "core/VarGlobais.h"
#include "registries/Registro.h"
#include "support/Logado.h"

#include <QComboBox>
#include <QLineEdit>
#include <memory>

// The product data, the sale units, a second fiscal profile and a CBS/IBS profile the inclusion windows read, and
// the open window W (new products get ids from 2001 on).
template <class W> class InclusaoFixture : public testsupport::Logado
{
protected:
    void SetUp() override
    {
        Logado::SetUp();
        exec(produtoFixture());
        // The ids matter to the helpers: unit 5 with its sign GR is what the list shows as
        // "GRAMAS-GR-0000005". The UPDATE needs profile 5 from the product data, so that has to be
        // loaded before.
        exec("INSERT INTO unidades (id_unidade, siglaunidade, descunidade) VALUES (5, 'GR', 'GRAMAS'), (7, 'KG', 'QUILO');"
             "INSERT INTO perfil_fiscal (id_perfil_fiscal, desc_perfil, icms, cst, redbc, fecp, cred_icms, exporta, mod_bc)"
             " VALUES (6, 'SUBSTITUICAO', 0, '60', 0, 0, 0, 'ST', 3);"
             "UPDATE perfil_fiscal SET exporta = 'T18', mod_bc = 3 WHERE id_perfil_fiscal = 5;"
             "INSERT INTO ibs_cbs (id_ibs_cbs, cst_ibs_cbs, class_ibs_cbs, pcbs) VALUES (1, '000', '000001', 0.9);"
             "SELECT setval(pg_get_serial_sequence('produtos', 'id_produto'), 2000), "
             "setval(pg_get_serial_sequence('fornec_codigos', 'id_chave'), 2), "
             "setval(pg_get_serial_sequence('composto', 'id_composto'), 2)");
        entra(usuarioLogado()); // the chain's three stores
        // Set before the window is created, so that the lists are there when it opens. FEIJAO-112
        // contains the "12" of BISCOITO and would expose a search by containment; the last name
        // alone has 38 of the 50 characters a description may have.
        sessao().nomesProduto = {"BISCOITO-12", "FEIJAO-112", "BISCOITO WAFER RECHEADO SABOR BAUNILHA-77"};
        sessao().marcas = {"TIO JOAO-34"};
        catalog::registraJanelas();
        registries::registraJanelas();
        w = std::make_unique<W>(raiz(), this->meios());
        w->show();
        // Drops whatever was shown while opening, so a test sees the dialogs it causes and no
        // others.
        dialogs.clear();
    }
    void TearDown() override
    {
        // The window goes first because it was built on the parent and services of the base, which
        // the base's TearDown may release.
        w.reset();
        Logado::TearDown();
    }
    // A form every rule accepts.
    void preencheValido()
    {
        w->Cb_IdentProd->setCurrentIndex(0);
        w->Cb_Marca->setCurrentIndex(0);
        // Found by its text, as the position depends on the units loaded; a missing entry would
        // give -1 and leave the list without a choice.
        w->Cb_IdentUnidade->setCurrentIndex(w->Cb_IdentUnidade->findText("GRAMAS-GR-0000005"));
        w->edt_QtdUnidade->setText("200");
        w->edt_DescProd->setText("BISCOITO TIO JOAO 200 GR ");
        w->edt_Markup->setText("35");
        w->edtIdCbs->setText("1");
        w->edt_Peso_Liq->setText("0,2");
        w->edt_Categoria->setText("01.02.03.04");
        w->cmb_CstPisCof->setCurrentIndex(0);
        w->edt_CnpjFab->setText("11222333000181");
        w->cb_Unidade->setCurrentIndex(0);
        w->edt_Fator->setText("12");
        w->edt_NCM->setText("19053100");
        w->cmb_Origem->setCurrentIndex(0);
        w->cmb_PerfilFiscal->setCurrentIndex(0);
        // Choosing an index from code does not emit activated, as a user's choice does, so the
        // profile is applied by hand. The CFOP is written after it and so has the last word.
        w->aplicaPerfilFiscal();
        w->edt_Cfop->setText("5102");
    }
    // Valid, with its description generated and a price: what a save needs beyond the barcodes.
    void preencheGerado()
    {
        preencheValido();
        // These codes must agree with the entries chosen in preencheValido: BISCOITO-12, TIO
        // JOAO-34 and GRAMAS-GR-0000005. The flag is set directly, so the generator and its
        // question about similar products do not run.
        w->pcId_IdentProd = "12";
        w->pcId_IdentMarca = "34";
        w->pcId_IdentUnidade = "0000005";
        w->public_GerouDescricao = true;
        w->edt_PrecoPadrao->setText("9,90");
    }
    // Taken before and after an action, it shows whether rows were added or removed; a changed
    // value in an existing row does not show.
    QString contagem()
    {
        return scalar("SELECT concat_ws(' ', (SELECT count(*) FROM produtos), (SELECT count(*) FROM ean), "
                      "(SELECT count(*) FROM prodext), (SELECT count(*) FROM imagens))");
    }
    std::unique_ptr<W> w;
};
