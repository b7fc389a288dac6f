#include "MenuTestBase.h"
#include "app/Startup.h"
#include "catalog/visao/frm_ProdCad.h"
#include "core/FuncoesGerais.h"
#include "finance/bancos/Historicos.h"
#include "finance/bancos/frm_BcoEntra.h"
#include "finance/bancos/frm_Cheques.h"
#include "platform/ui/StringGrid.h"
#include "pricing/dados/Precos.h"
#include "pricing/precos/frm_AltPrecosProd.h"
#include "receipt/manual/frm_NotaEntrada.h"
#include "registries/fornecedores/frm_FornecCli.h"
#include "sales/vendedores/frm_VendedorGrade.h"
#include "sped/geracao/comum/frm_OcorrenciasSped.h"
#include "sped/geracao/fiscal/frm_GeraSpedFiscal.h"
#include "sped/geracao/pis/frm_GeraSpedPis.h"
#include "sped/txt/SpedPasta.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace
{
// A new database, the administrator on store 01, every window of the program registered, and the main menu shown
// application-modal as the login shows it: windows are opened from its tiles and group trees.
class PeloMenu : public MenuTest
{
protected:
    Usuario usuarioLogado() const override { return Logado::usuarioLogado(); }
    void SetUp() override
    {
        MenuTest::SetUp();
        startup::registraJanelas();
        menu->setWindowModality(Qt::ApplicationModal);
        menu->show();
    }
    void TearDown() override
    {
        for (const QString &classe : forms::registeredClasses())
            forms::unregisterClass(classe);
        MenuTest::TearDown();
    }

    // The open window of that class, opened by a click on the tile.
    template <class W> W *doQuadro(const char *tile, const char *classe)
    {
        auto *quadro = menu->findChild<QWidget *>(QLatin1String(tile));
        EXPECT_NE(quadro, nullptr) << tile;
        if (quadro)
            QTest::mouseClick(quadro, Qt::LeftButton);
        return aberto<W>(classe);
    }
    // The open window of that class, opened by a double click on a row of a group's tree.
    template <class W> W *doGrupo(const char *grupo, const QString &legenda, const char *classe)
    {
        abreDoGrupo(*menu, dialogs, grupo, legenda);
        return aberto<W>(classe);
    }
    template <class W> W *aberto(const char *classe)
    {
        auto *w = qobject_cast<W *>(forms::findOpenWindow(QString::fromLatin1(classe)));
        EXPECT_NE(w, nullptr) << classe;
        if (w)
        {
            EXPECT_EQ(w->parentWidget(), menu.get()) << classe; // owned by the modal menu, so it takes input
        }
        return w;
    }
    // With VELQUOR_SNAPSHOTS set, the window as a picture in that folder.
    static void foto(QWidget *w, const char *nome)
    {
        if (const QString pasta = qEnvironmentVariable("VELQUOR_SNAPSHOTS"); !pasta.isEmpty())
            w->grab().save(pasta + u'/' + QString::fromLatin1(nome) + QStringLiteral(".png"));
    }
    // Messages and questions shown, "text / caption".
    QStringList textos() const
    {
        QStringList out;
        for (const auto &s : dialogs.shown())
            out << s.text + " / " + s.title;
        return out;
    }
};

void tecla(QLineEdit *campo, const char *texto)
{
    campo->setFocus();
    QTest::keyClicks(campo, QString::fromLatin1(texto));
    QTest::keyClick(campo, Qt::Key_Return);
}

// The EFD-Contribuições run on a new database: the missing accountant is told before the run is confirmed; a run
// that stops gives the selectors and both buttons back.
TEST_F(PeloMenu, EfdToldWhatIsMissingBeforeTheQuestionAndAStoppedRunGivesTheButtonsBack)
{
    auto *w = doQuadro<TfrmGeraSpedPis>("Panel36", "TfrmGeraSpedPis");
    ASSERT_NE(w, nullptr);
    w->cb_Loja->setCurrentIndex(0);
    w->cbMeses->setCurrentIndex(2);
    w->cbAno->setCurrentIndex(4);
    QTest::mouseClick(w->Btc3, Qt::LeftButton);
    EXPECT_EQ(textos(), (QStringList{"Informe os Dados do Contador / Lojas", "Procedimento Abortado / Contador"}));
    EXPECT_TRUE(w->Btc3->isEnabled());

    exec("UPDATE lojas SET cnpj = '12345678000195', inscricao = '110042490114', razao_soc = 'LOJA MODELO LTDA', "
         "endereco = 'RUA A', numero = '10', bairro = 'CENTRO', cidade = 'SAO PAULO', uf = 'SP', cep = '01001000', "
         "cod_uf = '35', cod_mun = '50308', regime = '3' WHERE id_loja = 1;"
         "INSERT INTO contador (id, cnpj_cpf, tipo_id, nome, crc, cep, cod_uf, cod_mun, fones) VALUES "
         "(1, '123.456.789-09', 1, 'JOSE CONTADOR', '1SP123456', '01001000', '35', '50308', '(11) 3333-4444');"
         "DELETE FROM param_nfce");
    dialogs.clear();
    dialogs.answerYes();
    QTest::mouseClick(w->Btc3, Qt::LeftButton);
    EXPECT_EQ(textos(), (QStringList{"Confirma Geração do Sped Fiscal ? / Confirmação",
                                     "Não Consegui Ler Parâmetros da NFCe / NFCe"}));
    for (QWidget *c : std::initializer_list<QWidget *>{w->Btc3, w->btnTxt, w->cb_Loja, w->cbMeses, w->cbAno})
        EXPECT_TRUE(c->isEnabled()) << c->metaObject()->className();
    foto(w, "TfrmGeraSpedPis");
}

// The EFD ICMS/IPI run opened from its tile, with an accountant registered before the e-mail was required and no
// goods account: the file is written and, after "Fim de Processamento", the run lists what the validator would
// refuse and where each missing piece is filled; the list is saved as the user names it.
TEST_F(PeloMenu, SpedFiscalRunListsItsFindingsAtTheEnd)
{
    QTemporaryDir xmls;
    exec(QStringLiteral(
             "UPDATE lojas SET cnpj = '12345678000195', inscricao = '110042490114', razao_soc = 'LOJA MODELO LTDA', "
             "endereco = 'RUA A', numero = '10', bairro = 'CENTRO', cidade = 'SAO PAULO', uf = 'SP', cep = "
             "'01001000', cod_uf = '35', cod_mun = '50308', regime = '3' WHERE id_loja = 1;"
             "INSERT INTO contador (id, cnpj_cpf, tipo_id, nome, crc, cep, cod_uf, cod_mun, fones) VALUES "
             "(1, '123.456.789-09', 1, 'JOSE CONTADOR', '1SP123456', '01001000', '35', '50308', '(11) 3333-4444');"
             "INSERT INTO perfil_fiscal (id_perfil_fiscal, desc_perfil, icms, cst, redbc, fecp, cred_icms) VALUES "
             "(7, 'TRIBUTADO 18', 18, '00', 0, 0, 1);"
             "INSERT INTO produtos (id_produto, descricao, ncm, cest, classificacao, espec_produto, cst_piscofins, "
             "perfil_fiscal) VALUES (1001, 'ARROZ 5KG', '10063021', '', 0, 0, 0, 7);"
             "INSERT INTO prod_estatico (id_estatico, id_loja, dat_fim, qtest, custunit, custmed, custfisc) VALUES "
             "('000000100101250331', 1, '250331', 10, 2.5, 2.4, 2.3);"
             "DELETE FROM param_nfce; INSERT INTO param_nfce (id_param, tipo_busca, pref_suf, tipo_pasta, "
             "pasta_busca) VALUES (1, 0, 35, 0, '%1')")
             .arg(xmls.path()));
    auto *w = doQuadro<TfrmGeraSpedFiscal>("Panel35", "TfrmGeraSpedFiscal");
    ASSERT_NE(w, nullptr);
    w->cb_Loja->setCurrentIndex(0);
    w->cbMeses->setCurrentIndex(2);
    w->cbAno->setCurrentIndex(4);
    w->cb_GeraInv->setCurrentIndex(1);
    tecla(w->edt_DatInv, "310325");
    const QString salvo = xmls.filePath("ocorrencias.txt");
    QStringList achados;
    dialogs.clear();
    dialogs.answerYes();
    dialogs.answerFile(salvo);
    dialogs.answerModal(
        [&achados](QDialog *d)
        {
            auto *o = static_cast<sped::geracao::TfrmOcorrenciasSped *>(d);
            d->show();
            for (int i = 0; i < o->lista->count(); ++i)
                achados << o->lista->item(i)->text();
            foto(d, "TfrmOcorrenciasSped");
            QTest::mouseClick(o->btnSalvar, Qt::LeftButton);
            QTest::mouseClick(o->btnFechar, Qt::LeftButton);
            return d->result();
        });
    QTest::mouseClick(w->Btc3, Qt::LeftButton);
    foto(w, "TfrmGeraSpedFiscal");
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(dialogs.messages(), (QStringList{"Fim de Processamento", "Imposto a Recolher 0,00"}));
    const QStringList esperados = {
        "Dados do Contador: o e-mail do contador está vazio (registro 0100, campo EMAIL, obrigatório). Informe-o no "
        "programa Dados do Contador.",
        "Contas Sped: a conta contábil das mercadorias está vazia (registro H010, campo COD_CTA, obrigatório nos "
        "perfis A e B). Informe-a no programa Contas Sped de Contribuições.",
        "(0-0100) O campo EMAIL é obrigatório!"};
    EXPECT_EQ(achados, esperados);
    EXPECT_TRUE(QFile::exists(sped::pastaSped() + "SpedFiscal_Março-2025_12345678000195.Txt"));
    QFile lista(salvo);
    ASSERT_TRUE(lista.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(lista.readAll()), esperados.join(u'\n') + u'\n');
    QFile::remove(sped::pastaSped() + "SpedFiscal_Março-2025_12345678000195.Txt");
}

// Dates typed with their four-digit year keep it: 15122026 is the 15/12/2026, not the 15/12/2020.
TEST_F(PeloMenu, ReceiptDatesTypedWithTheWholeYear)
{
    const relogio::Fixo hoje{QDate(2026, 12, 15)};
    auto *w = doGrupo<TfrmNotaEntrada>("02", QStringLiteral("Entrada Manual de Notas"), "TfrmNotaEntrada");
    ASSERT_NE(w, nullptr);
    dialogs.clear(); // the group's tree
    tecla(w->edt_Emissao, "10122026");
    tecla(w->edt_Recebimento, "15122026");
    EXPECT_EQ(w->edt_Emissao->text(), "10/12/2026");
    EXPECT_EQ(w->edt_Recebimento->text(), "15/12/2026");
    EXPECT_EQ(textos(), QStringList());
    foto(w, "TfrmNotaEntrada");
    // a date typed without Enter, read when the note goes on
    EXPECT_EQ(TFuncGerais::Valida_FormataData("15122026"), "15/12/2026");
}

// The per-store price grid shows the database's numbers as the user reads them.
TEST_F(PeloMenu, PriceGridShowsBrazilianNumbers)
{
    exec("UPDATE lojas SET fantasia = 'CENTRO', uf = 'SP', regime = '3' WHERE id_loja = 1;"
         "INSERT INTO perfil_fiscal (id_perfil_fiscal, desc_perfil, icms, cst, redbc, fecp, cred_icms) VALUES "
         "(1, 'REDUZIDO', 18, '20', 0.9, 0, 1);"
         "INSERT INTO produtos (id_produto, descricao, markup, perfil_fiscal, cfop, cst_piscofins) VALUES "
         "(100, 'ARROZ 5KG', 40, 1, '5102', 0);"
         "INSERT INTO prodext (id_prodext, id_prod, id_loja, venda, custunit, custimpo, cgcu, notau, serieu) VALUES "
         "('000000010001', 100, 1, 100, 84, 84.5, '11222333000181', '000000010', '001');"
         "INSERT INTO nota (id_nf, cnpj, nota, serie, loja, recebimento, dtdg, cuf, crt, tipo_nf) VALUES "
         "('11222333000181000000010001', '11222333000181', '000000010', '001', '01', '261201', '261205', '35', '3', "
         "'E');"
         "INSERT INTO nota_items (id_nfi, cnpj, nota, serie, sequencia, id_prod, custunit, cfop, cst, qtd_entrada, "
         "redbc) VALUES ('11222333000181000000010001001', '11222333000181', '000000010', '001', '001', 100, 84, "
         "'5102', '20', 10, 0.9)");
    sessao().lojasRede = {QString(), QStringLiteral("01-CENTRO | SP Regime: 3")};
    auto *w = doGrupo<TfrmAltPrecosProd>("03", QStringLiteral("Alteração de Preços por Produto"), "TfrmAltPrecosProd");
    ASSERT_NE(w, nullptr);
    tecla(w->edt_IdProd, "100");
    foto(w, "TfrmAltPrecosProd");
    QStringList celulas;
    for (int c : {precos::ColVenda, precos::ColCusto, precos::ColCustoImp, precos::ColRedBcNf, precos::ColQtd,
                  precos::ColRedBcCd, precos::ColIcmsCd, precos::ColVendaBanco})
        celulas << w->StringGrid->Cells(c, 1);
    EXPECT_EQ(celulas, (QStringList{"100,00", "84", "84,5", "0,9", "10", "0,9", "18", "100"}));
}

// "Novo" in the partner and seller registries: the state's name is the name of the state shown.
TEST_F(PeloMenu, NewRegistryRowShowsTheNameOfItsState)
{
    exec("INSERT INTO fornecclientes (id_cnpj, razaosocial, estado, cod_uf, cod_mun, tipo_id) VALUES "
         "('11222333000181', 'DISTRIBUIDORA ALFA LTDA', 'SP', '35', '50308', '0');"
         "INSERT INTO vendedor (cnpj_cpf, nome_razao, uf, cod_uf, cod_mun, classificacao, tipo_id) VALUES "
         "('12345678909', 'JOAO VENDEDOR', 'SP', '35', '50308', 0, 0)");
    auto *fornec = doQuadro<TfrmFornecCli>("Panel18", "TfrmFornecCli");
    ASSERT_NE(fornec, nullptr);
    EXPECT_EQ(fornec->edtNomeEstado->text(), "São Paulo");
    fornec->btnNovo->click();
    foto(fornec, "TfrmFornecCli");
    EXPECT_EQ(fornec->edtEstado->text(), "RJ");
    EXPECT_EQ(fornec->edtNomeEstado->text(), "Rio de Janeiro");

    auto *vend = doGrupo<TfrmVendedorGrade>("17", QStringLiteral("Manutenção de Vendedores"), "TfrmVendedorGrade");
    ASSERT_NE(vend, nullptr);
    EXPECT_EQ(vend->edtNomeEstado->text(), "São Paulo");
    vend->btnNovo->click();
    EXPECT_EQ(vend->edtEstado->text(), "RJ");
    EXPECT_EQ(vend->edtNomeEstado->text(), "Rio de Janeiro");
}

// The reports menu names the report its window prints.
TEST_F(PeloMenu, ProductReportEntryNamesItsWindow)
{
    const QString legenda = QStringLiteral("Relatório Cadastro de Produtos-PRD011");
    auto *w = doGrupo<TfrmProdCad>("14", legenda, "TfrmProdCad");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), legenda);
}

// The history codes read "code - text"; the code handed on is the code.
TEST_F(PeloMenu, HistoryCodesReadAsCodeAndText)
{
    exec("INSERT INTO bco_lanctos (id_lancto, desc_lancto) VALUES ('0001', 'DEPOSITO EM DINHEIRO')");
    auto *w = doQuadro<TfrmBcoEntra>("Panel11", "TfrmBcoEntra");
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->cmbLanctos->count(), 1);
    EXPECT_EQ(w->cmbLanctos->itemText(0), "0001 - DEPOSITO EM DINHEIRO");
    w->cmbLanctos->setCurrentIndex(0);
    foto(w, "TfrmBcoEntra");
    EXPECT_EQ(extrato::codigoLancto(w->cmbLanctos), "0001");
    EXPECT_EQ(extrato::entradaEscolhida(w->cmbLanctos), "| 0001 | DEPOSITO EM DINHEIRO |");
}

// The cheque leaves show their value and date as the user reads them; a leaf never written shows no date.
TEST_F(PeloMenu, ChequeLeavesShowValueAndDate)
{
    exec("INSERT INTO bancos VALUES ('0001.00123.00000012345', '0001', 'BANCO DO BRASIL', '00123', 'CENTRO', "
         "'00000012345', '', '', '0')");
    ASSERT_EQ(scalar("SELECT ins_talao_cheque_001('0001', '00123', '00000012345', '00000001', '00000002', 2)"),
              "Ok - 2");
    exec("UPDATE cheques SET vl_cheque = 84, dat_cheque = '261215', status = 'U' WHERE cheque = '00000001'");
    auto *w = doGrupo<TfrmCheques>("09", QStringLiteral("Cadastro de Cheques"), "TfrmCheques");
    ASSERT_NE(w, nullptr);
    foto(w, "TfrmCheques");
    QStringList vistos;
    for (int r = 1; r <= 2; ++r)
        vistos << w->StringGrid->Cells(8, r) + ' ' + w->StringGrid->Cells(4, r) + ' ' + w->StringGrid->Cells(5, r);
    vistos.sort();
    EXPECT_EQ(vistos, (QStringList{"00000001 84,00 15/12/2026", "00000002 0,00 "}));
    for (int r = 1; r <= 2; ++r)
        if (w->StringGrid->Cells(8, r) == "00000001")
        {
            w->StringGrid->setRow(r);
            w->StringGridClick();
        }
    EXPECT_EQ(w->dtp1->date(), QDate(2026, 12, 15));
}
} // namespace
