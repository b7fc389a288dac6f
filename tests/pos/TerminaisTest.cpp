#include "PosFixture.h"
#include "core/FormRegistry.h"
#include "core/janelas/Controles.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "pos/Registro.h"
#include "pos/parametros/frm_ParBalanca.h"
#include "pos/terminais/frm_PDVLoja.h"
#include "support/LogRecusado.h"
#include "support/Mostra.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <gtest/gtest.h>

namespace
{
class Terminais : public LogadoPos
{
protected:
    void TearDown() override
    {
        delete janela.data();
        delete parametros.data();
        LogadoPos::TearDown();
    }
    TfrmPDVLoja *abre()
    {
        janela = new TfrmPDVLoja(raiz(), meios());
        testsupport::mostra(*janela);
        return janela;
    }
    TfrmParBalanca *abreParametros()
    {
        parametros = new TfrmParBalanca(raiz(), meios());
        testsupport::mostra(*parametros);
        return parametros;
    }
    void novo(TfrmPDVLoja *w, const QString &loja, const QString &numero)
    {
        w->btnNovoClick();
        escolhe(w->cmbLojas, loja);
        w->edtPDV->setText(numero);
    }
    // The store's first terminal deleted, the question answered yes, the boxes emptied first.
    void excluiPrimeiro(TfrmPDVLoja *w, const QString &loja)
    {
        escolhe(w->cmbLojas, loja);
        w->cmbLojasChange();
        w->StringGrid->setRow(1);
        w->StringGridClick();
        dialogs.clear();
        dialogs.answerYes();
        w->btnDeletarClick();
    }
    QString terminais()
    {
        return scalar("SELECT string_agg(id_loja || '-' || numpdv, ',' ORDER BY id_loja, numpdv) FROM pdv_loja");
    }
    QPointer<TfrmPDVLoja> janela;
    QPointer<TfrmParBalanca> parametros;
};

TEST_F(Terminais, TerminalNumbers)
{
    const relogio::Fixo fixo(QDateTime(QDate(2026, 12, 31), QTime(10, 0)));
    exec("INSERT INTO pdv_loja (id_loja, numpdv) VALUES (1, 5), (2, 6)");
    struct Caso
    {
        const char *loja;
        const char *numero;
        bool sim; // answer to the question about numbers above 99 (only where it is asked)
        QStringList mensagens;
        bool grava;
    };
    const QString proibido = QStringLiteral("Proibido PDV menor que 1 e maior que 889.");
    const QString gravado = QStringLiteral("Registro gravado com sucesso");
    const QString pergunta = QStringLiteral("O número do PDV é maior que 99. Confirma esta informação?");
    const Caso casos[] = {
        {"01", "", false, {"Informe o número do PDV."}, false},
        {"01", "0", false, {proibido}, false},
        {"01", "890", false, {proibido}, false},
        {"01", "1", false, {gravado}, true},
        {"01", "99", false, {gravado}, true},
        {"01", "5", false, {"Existe um PDV cadastrado com o mesmo número nesta loja."}, false},
        {"01", "6", false, {gravado}, true}, // the number of another store's terminal
        {"01", "100", false, {}, false},     // asked, answered no
        {"01", "100", true, {}, false},      // asked, answered yes: the next save goes on
        {"01", "100", false, {gravado}, true},
        {"01", "889", false, {gravado}, true}, // no question any more in this window
    };
    auto *w = abre();
    int n = 0;
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(testing::Message() << "case " << n++ << " " << c.numero);
        dialogs.clear();
        const QString antes = terminais();
        novo(w, c.loja, c.numero);
        const int numero = QString::fromLatin1(c.numero).toInt();
        if (numero > 99 && numero <= 889 && !w->passou)
            c.sim ? dialogs.answerYes() : dialogs.answerNo();
        w->btnSalvarClick();
        EXPECT_EQ(dialogs.messages(), c.mensagens);
        if (c.grava)
        {
            // at rest, the store kept and its list read again: the saved terminal is in the grid
            EXPECT_EQ(w->pBotao, "NUL");
            EXPECT_EQ(w->cmbLojas->currentText().left(2), "01");
            EXPECT_NE(terminais(), antes);
            QStringList numeros;
            for (int r = 1; r < w->StringGrid->RowCount() && !w->StringGrid->Cells(2, r).isEmpty(); ++r)
                numeros << w->StringGrid->Cells(2, r);
            EXPECT_TRUE(numeros.contains(QString::number(numero))) << numeros.join(u',').toStdString();
            EXPECT_EQ(w->lbl17->text(), "Total de registros cadastrados: " + QString::number(numeros.size()));
        }
        else
        {
            EXPECT_EQ(w->pBotao, "INC");
            EXPECT_EQ(terminais(), antes);
        }
        EXPECT_TRUE(dialogs.allAnswersUsed());
    }
    EXPECT_EQ(terminais(), "1-1,1-5,1-6,1-99,1-100,1-889,2-6");
    EXPECT_EQ(scalar("SELECT count(*) FROM pdv_loja WHERE ultcomunica IS NULL OR datasolicita <> '2026-12-31' OR "
                     "datacarga <> '2026-12-31' OR horacarga IS NULL OR horasolicita IS NULL"),
              "2"); // only the two rows made by hand
}

TEST_F(Terminais, ListAlterDeleteAndRights)
{
    exec("INSERT INTO pdv_loja (id_loja, numpdv, ultcomunica, datasolicita, horasolicita, datacarga, horacarga) "
         "VALUES (2, 7, '2026-03-04 05:06:07', '2026-03-05', '08:09:10', '2026-03-06', '11:12:13'), (3, 1, now(), "
         "current_date, '10:00', current_date, '10:00')");
    auto *w = abre();
    EXPECT_EQ(w->pBotao, "NUL");
    EXPECT_EQ(w->edtPDV->text(), "0");
    EXPECT_FALSE(w->edtPDV->isEnabled());
    EXPECT_EQ(w->cmbLojas->currentIndex(), -1);
    escolhe(w->cmbLojas, "02");
    w->cmbLojasChange();
    EXPECT_EQ(w->StringGrid->Rows(1).mid(1),
              (QStringList{"2", "7", "2026-03-04 05:06:07", "2026-03-05", "08:09:10", "2026-03-06", "11:12:13"}));
    EXPECT_EQ(w->lbl17->text(), "Total de registros cadastrados: 1");
    w->StringGrid->setRow(1);
    w->StringGridClick();
    EXPECT_EQ(w->edtDataSolicita->text(), "05/03/2026");
    EXPECT_EQ(w->edtDataCarga->text(), "06/03/2026");
    const QString id = w->edtId->text();

    w->btnEditarClick();
    EXPECT_EQ(dialogs.shown().last().text, "Esta operação é proibida para cadastro de PDV´s.");
    EXPECT_EQ(dialogs.lastTitle(), "Cadastro de PDV");
    EXPECT_EQ(w->pBotao, "NUL");

    dialogs.clear();
    dialogs.answerNo();
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Exclusão de registro cancelada."});
    EXPECT_EQ(scalar("SELECT count(*) FROM pdv_loja"), "2");

    excluiPrimeiro(w, "02");
    EXPECT_EQ(dialogs.messages(), QStringList{"Registro excluido com sucesso."});
    EXPECT_EQ(scalar("SELECT count(*) FROM pdv_loja"), "1");
    EXPECT_EQ(log("Pdv_Loja"), "Exclusão|Id " + id + " Descrição: Sem descrição|E|" + id);
    EXPECT_EQ(w->StringGrid->Cells(1, 1), "");

    // store 03 is not the user's: neither listed nor added to
    dialogs.clear();
    escolhe(w->cmbLojas, "03");
    w->cmbLojasChange();
    EXPECT_EQ(dialogs.messages(), QStringList{"Usuário sem Permissão para Acessar a Loja 03"});
    EXPECT_EQ(dialogs.lastTitle(), "Seleção de Loja");
    EXPECT_EQ(w->cmbLojas->currentIndex(), -1);
    EXPECT_EQ(w->StringGrid->Cells(0, 1), "");
    dialogs.clear();
    novo(w, "03", "2");
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Usuário sem Permissão para Acessar a Loja 03"});
    EXPECT_EQ(dialogs.lastTitle(), "Cadastro de PDV");
    EXPECT_EQ(scalar("SELECT count(*) FROM pdv_loja"), "1");
}

// A terminal whose card sales are stored stays: the window says where it is used and logs nothing.
TEST_F(Terminais, ATerminalWithCardSalesIsNotDeleted)
{
    exec("INSERT INTO pdv_loja (id_loja, numpdv) VALUES (2, 7);"
         "INSERT INTO cartaoanalitico (pdv, nota, valor, data_efe, id_lj) VALUES ('007', '000123', 10, '261201', 2)");
    excluiPrimeiro(abre(), "02");
    EXPECT_EQ(dialogs.messages(), QStringList{"Terminal não pode ser Excluído, está em uso em: Vendas com Cartão"});
    EXPECT_EQ(scalar("SELECT count(*) FROM pdv_loja"), "1");
    EXPECT_EQ(log("Pdv_Loja"), "");
}

// A change-log row the database refuses takes the deletion back, and says so.
using TerminaisLog = testsupport::ComLogRecusado<Terminais>;

TEST_F(TerminaisLog, ADeletionWhoseLogIsRefusedKeepsTheTerminal)
{
    exec("INSERT INTO pdv_loja (id_loja, numpdv) VALUES (2, 7)");
    recusaLog();
    auto *w = abre();
    confere({{"exclusão", [&] { excluiPrimeiro(w, "02"); }, testsupport::NaoExcluido}}, "Conexão com Banco");
    EXPECT_EQ(terminais(), "2-7");
}

TEST_F(Terminais, ParametersFunctionPacksFourRows)
{
    exec(
        "INSERT INTO tab_auxiliar VALUES ('bal', 1, 'Carga Balança Principal', '/bal', '12', 2, 2), "
        "('ba2', -1, 'Carga Balança Secundária', ' ', ' ', 0, 2), ('tir', 4, 'Tipo de Tira Teima', '/t|x', ' ', -1, 2),"
        "('pdv', 0, 'PDV Frente de Loja', '/le', '/gr', -1, 2), ('bal', 3, 'x', 'outra', ' ', 0, 1)");
    EXPECT_EQ(scalar("SELECT concat_ws(';', retorno1, retorno2, retorno3, retorno4, retorno5) "
                     "FROM sel_parbalanca_001(2)"),
              "|1|Carga Balança Principal|/bal|12|2|;|-1|Carga Balança Secundária| | |0|;"
              "|4|Tipo de Tira Teima|/t x| |-1|;|0|PDV Frente de Loja|/le|/gr|2|;");
    EXPECT_EQ(scalar("SELECT concat_ws(';', retorno1, retorno2, retorno3, retorno4, retorno5) "
                     "FROM sel_parbalanca_001(3)"),
              ";;;;");
}

TEST_F(Terminais, ParametersOfAMainScaleOnly)
{
    exec("INSERT INTO tab_auxiliar VALUES ('bal', 2, 'Carga Balança Principal', '/mnt/a', 'S1', 1, 1), "
         "('tir', 3, 'Tipo de Tira Teima', '/mnt/t', ' ', -1, 1)");
    auto *w = abreParametros();
    escolhe(w->cmbLojas, "01");
    w->cmbLojasChange();
    EXPECT_EQ(w->cb_TipoBalanca->currentIndex(), 2);
    EXPECT_EQ(w->edt_LocBal->text(), "/mnt/a");
    EXPECT_EQ(w->edt_ArqB1->text(), "CADTXT.TXT e SETORTXT.TXT");
    EXPECT_EQ(w->Rd_TipSec->ItemIndex(), 1);
    EXPECT_EQ(w->cb_TipoTiraTeima->currentIndex(), 3);
    EXPECT_EQ(w->edt_ArqbT->text(), "PRODUTOS.TXT");

    // store 02 has no rows: nothing of store 01 stays to be saved for it
    escolhe(w->cmbLojas, "02");
    w->cmbLojasChange();
    EXPECT_EQ(w->cb_TipoBalanca->currentIndex(), -1);
    EXPECT_EQ(w->edt_LocBal->text(), "");
    EXPECT_EQ(w->cb_TipoTiraTeima->currentIndex(), -1);
    EXPECT_TRUE(w->btnEditar->isEnabled());
    w->btnEditarClick();
    EXPECT_FALSE(w->cmbLojas->isEnabled());
    w->cb_TipoBalanca->setCurrentIndex(4);
    w->cb_TipoBalancaClick();
    EXPECT_EQ(w->edt_ArqB1->text(), "ITENSMGV.TXT ");
    EXPECT_EQ(w->edt_ArqB2->text(), "");
    w->edt_LocBal->setText("  /mnt/b  ");
    dialogs.answerYes();
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Parâmetros gravados com Sucesso"});
    EXPECT_EQ(dialogs.lastTitle(), "Gravação de Parâmetros");
    EXPECT_EQ(scalar("SELECT string_agg(concat_ws(',', tip_reg, ntipo, desc_tipo, '[' || loc_tipo || ']', "
                     "'[' || loc2_tipo || ']', tip_sec), ';' ORDER BY tip_reg) FROM tab_auxiliar WHERE loja_fk = 2"),
              "ba2,-1,Carga Balança Secundária,[ ],[ ],0;bal,4,Carga Balança Principal,[/mnt/b],[ ],0");
    EXPECT_EQ(w->cmbLojas->currentIndex(), -1);
    EXPECT_FALSE(w->btnEditar->isEnabled());
}

TEST_F(Terminais, ParametersSaveAllOrNothing)
{
    exec("CREATE FUNCTION recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'falhou'; END $$;"
         "CREATE TRIGGER recusa BEFORE INSERT ON tab_auxiliar FOR EACH ROW WHEN (NEW.tip_reg = 'tir') "
         "EXECUTE FUNCTION recusa()");
    auto *w = abreParametros();
    escolhe(w->cmbLojas, "01");
    w->cmbLojasChange();
    w->btnEditarClick();
    w->cb_TipoBalanca->setCurrentIndex(1);
    w->cb_TipoTiraTeima->setCurrentIndex(1);
    dialogs.answerYes();
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Sem Conexão com Banco de Dados"});
    EXPECT_EQ(dialogs.lastTitle(), "Conexão com Banco");
    EXPECT_EQ(scalar("SELECT count(*) FROM tab_auxiliar"), "0");
    EXPECT_TRUE(w->btnSalvar->isEnabled()); // still editing, values kept
    EXPECT_EQ(w->cb_TipoBalanca->currentIndex(), 1);

    dialogs.clear();
    w->cmbLojas->setCurrentIndex(-1);
    dialogs.answerYes();
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Selecione a Loja por Gentileza"});
}

TEST_F(Terminais, EveryWindowIsRegisteredByClassName)
{
    pos::registraJanelas();
    for (const char *nome : {"TfrmPDVLoja", "TfrmParBalanca", "TfrmUsuariosPdv", "TfrmPdvRotinas", "TfrmFinalizadoras",
                             "TfrmRelFinalizadoras", "TfrmTaxasTef"})
    {
        const auto c = forms::findClass(QString::fromLatin1(nome).toLower());
        ASSERT_TRUE(c) << nome;
        QWidget *w = c->create(raiz(), meios());
        EXPECT_EQ(w->metaObject()->className(), QByteArray(nome));
        delete w;
    }
    EXPECT_EQ(forms::aberta<TfrmPDVLoja>(), nullptr);
}
} // namespace
