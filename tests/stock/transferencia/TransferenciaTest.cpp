#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "stock/transferencia/frm_ImpTransferencia.h"
#include "stock/transferencia/frm_Transferencia.h"
#include "support/EstadosCampos.h"
#include "support/FalhasBanco.h"
#include "support/Limitado.h"
#include "support/Snapshots.h"
#include "stock/Registro.h"
#include "ComRelatorios.h"

#include "core/janelas/Controles.h"
#include "core/Data_Module1R.h"
#include "core/FuncoesGerais.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
class Transferencias : public ComRelatorios
{
protected:
    const relogio::Fixo fixo{QDate(2026, 12, 31)};

    void SetUp() override
    {
        Logado::SetUp();
        exec("INSERT INTO lojas (id_loja, fantasia) VALUES (2, 'LOJA 02'), (3, 'LOJA 03');"
             "INSERT INTO perfil_fiscal (id_perfil_fiscal, desc_perfil) VALUES (4, 'TRIBUTADO 18');"
             "INSERT INTO produtos (id_produto, descricao, perfil_fiscal) VALUES (101, 'ARROZ 5KG', 4), "
             "(102, 'FEIJAO 1KG', 4), (103, 'SAL 1KG', 4);"
             "INSERT INTO ean (ean, id_prod) VALUES ('00007891000102', 101);"
             "INSERT INTO prodext (id_prodext, id_prod, id_loja, qtest) VALUES ('000000010101', 101, 1, 100), "
             "('000000010201', 102, 1, 50), ('000000010103', 101, 3, 10), ('000000010203', 102, 3, 10);"
             "INSERT INTO despesas (id_despesa, desc_desp) VALUES ('0301', 'PERDAS E QUEBRAS');"
             "INSERT INTO destinos (id_dest, desc_dest, despesa) VALUES (5, 'DOACAO', '0301'), "
             "(6, 'SEM DESPESA', '9999');");
        preparaRelatorios();
    }

    // A window in the inclusion state with store and destination chosen.
    void novo(TfrmTransferencia &w, const QString &loja = "01")
    {
        w.show();
        w.btnNovoClick();
        w.cmbLoja->setCurrentIndex(item(w.cmbLoja, loja));
        w.cmbLojaChange();
        w.cmbDestino->setCurrentIndex(item(w.cmbDestino, "5 - "));
        w.cmbDestinoChange();
    }
    void linha(TfrmTransferencia &w, const QString &id, const QString &vol, const QString &un, const QString &vl)
    {
        w.edtCodProduto->setText(id);
        ASSERT_TRUE(w.Transf_DadosProdutos(id));
        w.edtQuantCaixa->setText(vol);
        w.ChangeExit(w.edtQuantCaixa);
        w.edtQuantUnCaixa->setText(un);
        w.ChangeExit(w.edtQuantUnCaixa);
        w.edtValUnit->setText(vl);
        w.ChangeExit(w.edtValUnit);
        w.btnNovoProdClick();
    }
    static QString hoje() { return QStringLiteral("261231"); }

};

class TransferenciasPeloMenu : public testsupport::ComLimitado<Transferencias>
{
};

// Opened from the menu by a limited user: each field and button per button, with the store and destination chosen.
TEST_F(TransferenciasPeloMenu, TheFieldsFollowTheButtons)
{
    stock::registraJanelas();
    entraLimitado({QStringLiteral("01"), QStringLiteral("02")},
                  {QStringLiteral("TfrmTransferencia"), QStringLiteral("frmTransferencia")});
    auto *w = abrePeloMenu<TfrmTransferencia>(QStringLiteral("TfrmTransferencia"));
    ASSERT_NE(w, nullptr);
    const QList<QWidget *> campos = {w->cmbLoja,       w->cmbDestino,     w->edtId,        w->edtCC,
                                     w->edtDespesaRel, w->edtCodProduto,  w->edtEAN,       w->edtProduto,
                                     w->edtPerfil,     w->edtQuantCaixa,  w->edtQuantUnCaixa, w->edtQuantUnid,
                                     w->edtValUnit,    w->edtValTotal,    w->edtTotalGeral, w->btnConsulta,
                                     w->btnNovoProd,   w->btnEditar,      w->btnDeletar,   w->btnImprime};
    QStringList passos{testsupport::estadosCampos(campos)};
    for (int vez = 0; vez < 2; ++vez)
    {
        w->btnNovoClick();
        passos << testsupport::estadosCampos(campos);
        w->cmbLoja->setCurrentIndex(0);
        w->cmbLojaChange();
        w->cmbDestino->setCurrentIndex(item(w->cmbDestino, "5 - "));
        w->cmbDestinoChange();
        passos << testsupport::estadosCampos(campos);
        w->btnDesfazClick();
        passos << testsupport::estadosCampos(campos);
    }
    EXPECT_EQ(passos,
              (QStringList{
                  // store, destination, its id, cost centre and expense, product, EAN, name, profile, volumes, units
                  // per volume, units, unit value, line and grand totals; look-up, add line, alter, delete, print:
                  // rest, then twice New, the store and destination chosen, Undo (leaving a box formats it)
                  "-[-1] -[-1] -[] -[] -[] -[] -[] -[] -[] -[] -[] -[] -[] -[] -[] - - - - E",
                  "E[-1] E[-1] -[] -[] -[] E[] -[] -[] -[] -[] -[] -[] -[] -[] -[] - E - - -",
                  "E[0] E[0] -[5] -[0301] -[PERDAS E QUEBRAS] E[] -[] -[] -[] E[] E[] E[] E[] -[] -[] E E - - -",
                  "-[-1] -[-1] -[] -[] -[] -[] -[] -[] -[] -[0] -[] -[0,000] -[0] -[0,00] -[] - - - - E",
                  "E[-1] E[-1] -[] -[] -[] E[] -[] -[] -[] -[] -[] -[] -[] -[] -[] - E - - -",
                  "E[0] E[0] -[5] -[0301] -[PERDAS E QUEBRAS] E[] -[] -[] -[] E[] E[] E[] E[] -[] -[] E E - - -",
                  "-[-1] -[-1] -[] -[] -[] -[] -[] -[] -[] -[0] -[] -[0,000] -[0] -[0,00] -[] - - - - E",
              }));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();
}

TEST_F(Transferencias, ALineShowsItsTotalsAndPacksUnitsBeforeVolumes)
{
    TfrmTransferencia w(raiz(), meios());
    novo(w);
    EXPECT_EQ(w.edtId->text(), "5");
    EXPECT_EQ(w.edtCC->text(), "0301");
    EXPECT_EQ(w.edtDespesaRel->text(), "PERDAS E QUEBRAS");
    w.edtCodProduto->setText("101");
    ASSERT_TRUE(w.Transf_DadosProdutos("101"));
    EXPECT_EQ(w.edtEAN->text(), "00007891000102");
    EXPECT_EQ(w.edtProduto->text(), "ARROZ 5KG");
    w.edtQuantCaixa->setText("2");
    w.ChangeExit(w.edtQuantCaixa);
    w.edtQuantUnCaixa->setText("12");
    w.ChangeExit(w.edtQuantUnCaixa);
    w.edtValUnit->setText("1,50");
    w.ChangeExit(w.edtValUnit);
    EXPECT_EQ(w.edtQuantCaixa->text(), "2,000");
    EXPECT_EQ(w.edtQuantUnid->text(), "24,000");
    EXPECT_EQ(w.edtValTotal->text(), "36,00");
    w.btnNovoProdClick();
    EXPECT_EQ(w.StringGrid->Rows(1), (QStringList{"101", "ARROZ 5KG", "2,000", "12,000", "1,50", "4"}));
    EXPECT_EQ(w.lbl17->text(), "Total de itens :1");
    EXPECT_EQ(w.edtTotalGeral->text(), "36,00");
    EXPECT_FALSE(w.cmbLoja->isEnabled());
    EXPECT_FALSE(w.cmbDestino->isEnabled());
    EXPECT_TRUE(w.edtCodProduto->text().isEmpty());
    const QRegularExpression pacote("^101\\|12\\.000\\|2\\.000\\|" + hoje() + "\\|\\d\\d:\\d\\d:\\d\\d\\|4\\|1\\.50\\|01$");
    EXPECT_TRUE(pacote.match(w.empacota()).hasMatch()) << qPrintable(w.empacota());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// The server out of reach on opening and on a product's code: the module's notice alone, nothing logged.
TEST_F(Transferencias, WithoutTheServerTheModulesNoticeAlone)
{
    const db::ConnectionParams certo = dm.FDConnection1.params();
    TfrmTransferencia w(raiz(), meios());
    testsupport::semServidor(dm.FDConnection1);
    dialogs.clear();
    w.show();
    EXPECT_EQ(w.cmbDestino->count(), 0);
    EXPECT_FALSE(w.Transf_DadosProdutos("101"));
    for (const auto &m : dialogs.shown())
        EXPECT_EQ(m.title + " | " + m.text, "Velquor | Parâmetros de conexão com o Banco de Dados incorretos.");
    EXPECT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(scalar("SELECT count(*) FROM erros"), "0");
    dm.FDConnection1.setParams(certo);
    dialogs.clear();
    TfrmTransferencia outra(raiz(), meios());
    testsupport::mostra(outra);
    EXPECT_EQ(outra.cmbDestino->count(), 2);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(Transferencias, TwoLinesOfStore03PackAsTheWorkedExample)
{
    TfrmTransferencia w(raiz(), meios());
    novo(w, "03");
    linha(w, "101", "2", "12", "3,50");
    linha(w, "102", "5", "1", "10,00");
    QString p = w.empacota();
    p.replace(QRegularExpression("\\d\\d:\\d\\d:\\d\\d"), "hh:mm:ss").replace(hoje(), "yymmdd");
    EXPECT_EQ(p, "101|12.000|2.000|yymmdd|hh:mm:ss|4|3.50|03|102|1.000|5.000|yymmdd|hh:mm:ss|4|10.00|03");
    // Each line's own value: 2 x 12 x 3,50 + 5 x 1 x 10,00.
    EXPECT_EQ(w.edtTotalGeral->text(), "134,00");
    EXPECT_EQ(w.totalItens, 2);
}

TEST_F(Transferencias, ThousandsDotsAreReadAsBrazilianFigures)
{
    TfrmTransferencia w(raiz(), meios());
    novo(w);
    linha(w, "101", "1.200", "1", "1.234,5");
    EXPECT_EQ(w.StringGrid->Rows(1).mid(2, 3), (QStringList{"1.200,000", "1,000", "1.234,50"}));
    EXPECT_TRUE(w.empacota().startsWith("101|1.000|1200.000|")) << qPrintable(w.empacota());
    EXPECT_EQ(w.edtTotalGeral->text(), "1.481.400,00");
}

TEST_F(Transferencias, IncluiRefusesWithTheTexts)
{
    struct Caso
    {
        QString id, vol, un, vl, mensagem;
    };
    const QList<Caso> casos{
        {"", "1", "1", "1", "Selecione um produto."},
        {"101", "0", "12", "1,50", "Valor unitário e valor total não podem estar zerados."},
        {"101", "2", "12", "0", "Valor unitário e valor total não podem estar zerados."},
    };
    for (const Caso &c : casos)
    {
        dialogs.clear();
        TfrmTransferencia w(raiz(), meios());
        novo(w);
        if (c.id.isEmpty())
            dialogs.answerModal([](QDialog *) { return 0; });  // the look-up, left without a choice
        else
            ASSERT_TRUE(w.Transf_DadosProdutos(c.id));
        w.edtCodProduto->setText(c.id);
        for (auto [e, t] : {std::pair{w.edtQuantCaixa, c.vol}, {w.edtQuantUnCaixa, c.un}, {w.edtValUnit, c.vl}})
        {
            e->setText(t);
            w.ChangeExit(e);
        }
        w.btnNovoProdClick();
        EXPECT_EQ(dialogs.messages(), QStringList{c.mensagem}) << qPrintable(c.mensagem);
        EXPECT_EQ(dialogs.lastTitle(), "Transferência");
        EXPECT_TRUE(w.StringGrid->Cells(0, 1).isEmpty());
        EXPECT_TRUE(dialogs.allAnswersUsed());
    }
    dialogs.clear();
    TfrmTransferencia w(raiz(), meios());
    novo(w);
    ASSERT_TRUE(w.Transf_DadosProdutos("101"));
    w.edtValUnit->setText("1,00");
    w.btnNovoProdClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Informe os valores em todos os campos."});
}

TEST_F(Transferencias, TheSeventhLineAppendsARowAndEveryLaterOneAnother)
{
    TfrmTransferencia w(raiz(), meios());
    novo(w);
    EXPECT_EQ(w.StringGrid->RowCount(), 8);
    for (int i = 1; i <= 6; ++i)
        linha(w, "101", "1", "1", "1,00");
    EXPECT_EQ(w.StringGrid->RowCount(), 8);
    linha(w, "102", "1", "1", "1,00");
    EXPECT_EQ(w.StringGrid->RowCount(), 9);
    linha(w, "102", "1", "1", "1,00");
    EXPECT_EQ(w.StringGrid->RowCount(), 10);
    EXPECT_EQ(w.totalItens, 8);
    EXPECT_TRUE(w.StringGrid->Cells(0, 9).isEmpty());
}

TEST_F(Transferencias, SaveChecksInOrder)
{
    TfrmTransferencia w(raiz(), meios());
    w.show();
    w.btnNovoClick();
    w.btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Selecione uma loja para a transferência."});
    EXPECT_EQ(w.pBotao, "NUL");

    dialogs.clear();
    w.btnNovoClick();
    w.cmbLoja->setCurrentIndex(item(w.cmbLoja, "01"));
    w.cmbLojaChange();
    w.cmbDestino->setCurrentIndex(item(w.cmbDestino, "6 - "));
    w.cmbDestinoChange();  // its expense is not registered
    w.btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Favor selecionar o destino da transferência."});
    EXPECT_EQ(w.pBotao, "INC");

    dialogs.clear();
    w.cmbDestino->setCurrentIndex(item(w.cmbDestino, "5 - "));
    w.cmbDestinoChange();
    w.btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Informe pelo menos uma transferência."});
    EXPECT_EQ(w.pBotao, "INC");
    EXPECT_EQ(scalar("SELECT count(*) FROM transf_header"), "0");
}

TEST_F(Transferencias, AStoreWithoutRightIsRefused)
{
    entra("ana", "ANA", "8416", {"01"});
    TfrmTransferencia w(raiz(), meios());
    w.show();
    w.btnNovoClick();
    w.cmbLoja->setCurrentIndex(item(w.cmbLoja, "02"));
    w.cmbLojaChange();
    EXPECT_EQ(dialogs.messages(), QStringList{"Usuário sem Permissão para Acessar a Loja 02"});
    EXPECT_EQ(dialogs.lastTitle(), "Seleção de Loja");
    EXPECT_EQ(w.cmbLoja->currentIndex(), -1);
}

TEST_F(Transferencias, SaveStoresAndPrintsTheSavedTransferThenRests)
{
    TfrmTransferencia w(raiz(), meios());
    novo(w);
    linha(w, "101", "2", "12", "1,50");
    linha(w, "102", "1", "3", "2,00");
    const QString pdf = pasta.path() + "/vias.pdf";
    bool listou = false;
    dialogs.answerModal([&](QDialog *d) {
        auto *l = qobject_cast<TfrmImpTransferencia *>(d);
        EXPECT_NE(l, nullptr);
        if (!l)
            return 0;
        l->show();
        testsupport::fotografa(l, "TfrmImpTransferencia-gravada");
        listou = true;
        EXPECT_EQ(l->edtQuantVias->text(), "2");
        EXPECT_EQ(l->cmbLojas->currentText().left(2), "01");
        EXPECT_FALSE(l->cmbLojas->isEnabled());
        EXPECT_EQ(l->stgTransferencia->Rows(1),
                  (QStringList{l->edtId->text(), "LOJA 01", "DOACAO", "ADMINISTRADOR", hoje(),
                               l->stgTransferencia->Cells(5, 1)}));
        EXPECT_EQ(l->lbl26->text(), "Total de transferências cadastradas: 1");
        l->saidaPdf = pdf;
        l->btnImprimeClick();
        EXPECT_FALSE(l->isVisible());  // printing the saved transfer closes the listing
        EXPECT_EQ(relatorios.frxReport11.printOptions.copies, 2);
        return 0;
    });
    w.btnSalvarClick();
    ASSERT_TRUE(listou);
    const QString id = scalar("SELECT id_transf FROM transf_header");
    EXPECT_EQ(dialogs.messages(),
              QStringList{"Transferência registrada com sucesso. Registrado com o código " + id});
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(scalar("SELECT id_destino || '|' || desc_dest || '|' || usu_cad || '|' || dat_tran || '|' || "
                     "id_loja_origem FROM transf_header"),
              "5|DOACAO|ADMINISTRADOR|" + hoje() + "|1");
    EXPECT_EQ(scalar("SELECT string_agg(id_header || ':' || id_produto || ':' || trim_scale(qtd_unid) || ':' || "
                     "trim_scale(qtd_caixas) || ':' || id_perf_fiscal || ':' || trim_scale(vl_unitario) || ':' || "
                     "id_loja, ' ' ORDER BY id_produto) FROM transferencias"),
              id + ":101:12:2:4:1.5:1 " + id + ":102:3:1:4:2:1");
    EXPECT_EQ(scalar("SELECT string_agg(trim_scale(qtest)::text, ' ' ORDER BY id_prod) FROM prodext "
                     "WHERE id_loja = 1"),
              "76 47");
    EXPECT_EQ(w.pBotao, "NUL");
    EXPECT_TRUE(w.StringGrid->Cells(0, 1).isEmpty());
}

TEST_F(Transferencias, AFailureWhileTheListingIsShownIsAPrintFailureAndNothingIsStoredTwice)
{
    TfrmTransferencia w(raiz(), meios());
    novo(w);
    linha(w, "101", "1", "1", "1,00");
    dialogs.answerModal([](QDialog *) -> int { throw std::runtime_error("impressora ausente"); });
    w.btnSalvarClick();
    const QString id = scalar("SELECT id_transf FROM transf_header");
    EXPECT_EQ(dialogs.messages(),
              (QStringList{"Transferência registrada com sucesso. Registrado com o código " + id,
                           "Transferência " + id + " gravada; erro na impressão:\nimpressora ausente"}));
    EXPECT_EQ(dialogs.lastTitle(), "Impressão de transferência");
    EXPECT_EQ(w.pBotao, "NUL");
    w.btnSalvarClick();  // at rest Gravar stores nothing
    EXPECT_EQ(scalar("SELECT count(*) FROM transf_header"), "1");
}

TEST_F(Transferencias, ARefusedSaveKeepsTheLinesAndStoresNothing)
{
    TfrmTransferencia w(raiz(), meios());
    novo(w);
    linha(w, "101", "1", "1", "1,00");
    linha(w, "103", "1", "1", "1,00");  // no row in store 01
    w.btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"ERRO DE GRAVAÇÃO no Banco de Dados. \nProduto 103 sem cadastro na "
                                              "loja 01.\nOs registros não foram gravados."});
    EXPECT_EQ(dialogs.lastTitle(), "Inclusão de transferência.(TRANSAÇÃO DESFEITA)");
    EXPECT_EQ(w.pBotao, "INC");
    EXPECT_EQ(w.totalItens, 2);
    EXPECT_EQ(scalar("SELECT (SELECT count(*) FROM transf_header) + (SELECT count(*) FROM transferencias)"), "0");
    EXPECT_EQ(scalar("SELECT trim_scale(qtest) FROM prodext WHERE id_prodext = '000000010101'"), "100");
}

TEST_F(Transferencias, TheFunctionStoresAllInOneCallOrNothing)
{
    exec("SELECT setval(pg_get_serial_sequence('transf_header', 'id_transf'), 56)");
    EXPECT_EQ(scalar("SELECT ins_transferencia_001('5', 'DOACAO', 'ANA', '260101', '10:00:00', '03', "
                     "'101|12.000|2.000|260101|10:00:01|4|3.50|03|102|1.000|5.000|260101|10:00:02||10.00|03')"),
              "Ok - 57");
    EXPECT_EQ(TfrmTransferencia::codigoDoRetorno("Ok - 57"), "57");
    EXPECT_EQ(TfrmTransferencia::codigoDoRetorno("Ok - a - 58"), "58");
    EXPECT_EQ(scalar("SELECT count(*) FROM transferencias WHERE id_header = 57 AND id_loja = 3"), "2");
    EXPECT_EQ(scalar("SELECT string_agg(trim_scale(qtest)::text, ' ' ORDER BY id_prod) FROM prodext "
                     "WHERE id_loja = 3"),
              "-14 5");
    const QStringList ruins{
        "101|12.000|2.000|260101|10:00:01|4|3.50",                    // short record
        "101|12,000|2.000|260101|10:00:01|4|3.50|03",                 // comma
        "101|12.000|2.000|260101|10:00:01|4|3.50|03|x|1|1|260101|1|1|1|03",
        "101|12.000|2.000|260101|10:00:01|4|3.50|01",                 // another store
        "103|1|1|260101|10:00:01|4|1|03",                             // no row in the store
        "",
    };
    for (const QString &r : ruins)
    {
        const QString resposta = scalar("SELECT ins_transferencia_001('5', 'X', 'ANA', '260101', '10:00:00', '03', '" +
                                        r + "')");
        EXPECT_FALSE(resposta.startsWith("Ok")) << qPrintable(r);
    }
    EXPECT_EQ(scalar("SELECT count(*) FROM transf_header"), "1");
    EXPECT_EQ(scalar("SELECT count(*) FROM transferencias"), "2");
    EXPECT_EQ(scalar("SELECT ins_transferencia_001('5', 'X', 'ANA', '260101', '10:00:00', '03', '103|1|1|260101|"
                     "10:00:01|4|1|03')"),
              "Produto 103 sem cadastro na loja 03.");
}
// A user of store 01 whose profile holds only the transfers opens them from the main menu: the saved transfer's
// listing opens with its code, store and copies; the print button's listing after it opens with none of them.
class TransferenciasLimitado : public testsupport::ComLimitado<Transferencias>
{
protected:
    void SetUp() override
    {
        ComLimitado::SetUp();
        stock::registraJanelas();
    }
};

TEST_F(TransferenciasLimitado, TheSavedTransferReachesItsListingAndTheNextListingStartsAfresh)
{
    entraLimitado({"01"}, {"TfrmTransferencia", "frmTransferencia"});
    auto *w = abrePeloMenu<TfrmTransferencia>("TfrmTransferencia");
    ASSERT_NE(w, nullptr);
    novo(*w);
    linha(*w, "101", "2", "12", "1,50");
    QStringList visto;
    const auto le = [&visto](QDialog *d)
    {
        auto *l = qobject_cast<TfrmImpTransferencia *>(d);
        if (!l)
            return 0;
        l->show();
        visto << l->edtQuantVias->text() << l->cmbLojas->currentText().left(2)
              << (l->cmbLojas->isEnabled() ? "livre" : "fixa") << l->stgTransferencia->Cells(0, 1);
        l->close();
        return 0;
    };
    dialogs.answerModal(le);
    w->btnSalvarClick();
    const QString id = scalar("SELECT id_transf FROM transf_header");
    EXPECT_EQ(visto, (QStringList{"2", "01", "fixa", id}));
    EXPECT_EQ(dialogs.messages(),
              QStringList{"Transferência registrada com sucesso. Registrado com o código " + id});

    dialogs.clear();
    visto.clear();
    dialogs.answerModal(le);
    w->btnImprimeClick();
    EXPECT_EQ(visto, (QStringList{"1", "", "livre", ""}));
    EXPECT_EQ(dialogs.messages(), QStringList{"Selecione a loja, o período e clique em \"BUSCA\"."});
}
} // namespace
