/*
 * Drives the vehicle register through its fields and button handlers against PostgreSQL tables,
 * then checks the recorded dialog texts, the rows in veiculos and the window state pBotao. The
 * fixture seeds one vehicle before the window is opened, so abre() has to come before novo() or a
 * click. A refused save is expected to leave pBotao at INC or ALT with the typing intact, which is
 * why some tests correct a field and save again in the same session. The dialogs object records
 * what the window says and supplies the queued answers.
 */
#include "platform/ui/StringGrid.h"
#include "sales/veiculos/frm_VeiculosGrid.h"
#include "support/Logado.h"

#include <QLineEdit>
#include <QPointer>
#include <gtest/gtest.h>

namespace
{
class Veiculos : public testsupport::Logado
{
protected:
    void SetUp() override
    {
        Logado::SetUp();
        exec("INSERT INTO veiculos (marca, modelo, cor, ano, placa, cap_carga_kg, km_ultima_manut, dt_ult_manut, "
             "dt_prox_manut, dt_prox_oleo) VALUES ('FIAT', 'STRADA', 'BRANCA', '2020', 'KXA1B23', 650, 1000, "
             "'240110', '', '')");
    }
    void TearDown() override
    {
        // The window was built on raiz() and meios(), so it goes before the base fixture is torn
        // down. If it is already gone, the QPointer holds null and the delete does nothing.
        delete janela.data();
        Logado::TearDown();
    }
    TfrmVeiculosGrid *abre()
    {
        janela = new TfrmVeiculosGrid(raiz(), meios());
        janela->lista().mostra();
        return janela;
    }
    // A new vehicle typed: brand, model, colour, year, plate, load; nothing pressed.
    void novo(const QStringList &v)
    {
        janela->btnNovoClick();
        const QList<QLineEdit *> c = {janela->edtMarca, janela->edtModelo, janela->edtCor,
                                      janela->edtAno,   janela->edtPlaca,  janela->edtCarga};
        for (int i = 0; i < c.size(); ++i)
            c[i]->setText(v.value(i));
    }
    QString veiculos()
    {
        // A row with NULL in one of these columns disappears from the text, because || gives NULL
        // and string_agg skips it.
        return scalar("SELECT string_agg(placa || '/' || marca || '/' || ano || '/' || cap_carga_kg || '/' || "
                      "dt_ult_manut || '/' || dt_prox_manut, ',' ORDER BY id_veiculo) FROM veiculos");
    }
    QPointer<TfrmVeiculosGrid> janela;
};

TEST_F(Veiculos, BadInputGetsItsTextAndWritesNothing)
{
    abre();
    const QString antes = veiculos();
    struct Caso
    {
        QStringList campos;
        const char *proxima;
        QStringList mensagens;
    };
    // Empty model, colour and year give no message in the first case, which the load stops.
    // AB12345 has two leading letters instead of three and draws two messages in one save. 010120
    // is read as day, month, year, so 1 January 2020, which is past. KXA1B23 is the seeded plate,
    // and the refusal names its owner by brand and model.
    const Caso casos[] = {
        {{"VW", "", "", "", "ABC1D23", ""}, "",
         {"Informe a Capacidade de Carga em KG corretamente"}},
        {{"FORD", "CARGO", "AZUL", "2019", "AB12345", "050"}, "",
         {"Formato Inválido para Placa", "Informe a Placa"}},
        {{"FORD", "CARGO", "AZUL", "2019", "ABC1D23", "0"}, "",
         {"Informe a Capacidade de Carga em KG corretamente"}},
        {{"FORD", "CARGO", "AZUL", "2019", "ABC1D23", "800"}, "010120", {"Data não pode ser Menor que Atual"}},
        {{"FORD", "CARGO", "AZUL", "2019", "KXA1B23", "800"}, "", {"Placa já Cadastrada no Veículo FIAT-STRADA"}},
    };
    for (const Caso &c : casos)
    {
        novo(c.campos);
        janela->edtProxima->setText(c.proxima);
        dialogs.clear();
        janela->btnSalvarClick();
        EXPECT_EQ(dialogs.messages(), c.mensagens) << qPrintable(c.campos.join(u','));
        EXPECT_EQ(janela->pBotao, "INC");
    }
    EXPECT_EQ(veiculos(), antes);
}

TEST_F(Veiculos, APlateInLowerCaseAndDatesTypedWithoutEnterAreStored)
{
    abre();
    novo({"FORD", "CARGO", "AZUL", "19", "abc1d23", "50"});
    janela->edtPlaca->setFocus();
    EXPECT_TRUE(janela->ValidaPlacaFormato());
    EXPECT_EQ(janela->edtPlaca->text(), "ABC1D23");
    janela->edtUltManut->setText("251226");
    dialogs.clear();
    janela->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Incluído c/Sucesso"});
    // The date typed as 251226 is stored year first as 261225, and the year typed as 19 is filled
    // up to 0019. The next date ends as an empty text, since a NULL would have dropped the row.
    EXPECT_EQ(veiculos(), "KXA1B23/FIAT/2020/650/240110/,ABC1D23/FORD/0019/50/261225/");
    EXPECT_EQ(janela->edtPlaca->text(), "ABC1D23"); // the saved vehicle is shown
    EXPECT_EQ(janela->edtUltManut->text(), "25/12/26");
}

TEST_F(Veiculos, TheDateEnterRefusesAPastNextDate)
{
    abre();
    janela->btnNovoClick();
    for (QLineEdit *e : {janela->edtUltManut, janela->edtProxima, janela->edtProximaTroca})
        e->setText("010120");
    dialogs.clear();
    for (QLineEdit *e : {janela->edtUltManut, janela->edtProxima, janela->edtProximaTroca})
        janela->DataKeyPress(e);
    // Three fields are entered but two messages come: the last maintenance may lie in the past and
    // is rewritten as 01/01/2020, while the two next dates are refused and left as a single space,
    // not as an empty text.
    EXPECT_EQ(dialogs.messages(), (QStringList{"Data não pode ser Menor que Atual", "Data não pode ser Menor que Atual"}));
    EXPECT_EQ(janela->edtUltManut->text(), "01/01/2020");
    EXPECT_EQ(janela->edtProxima->text(), " ");
    EXPECT_EQ(janela->edtProximaTroca->text(), " ");
}

TEST_F(Veiculos, AlterationRunsTheChecksAndTestsAChangedPlateOnly)
{
    exec("INSERT INTO veiculos (marca, modelo, cor, ano, placa, cap_carga_kg) VALUES ('VOLKS', 'DELIVERY', 'PRATA', "
         "'2021', 'BRA2E19', 900)");
    abre();
    // Row 0 holds the headings and row 1 the seeded vehicle, so row 2 is the one just inserted.
    janela->StringGrid->setRow(2);
    janela->lista().clica();
    janela->btnEditarClick();
    janela->edtCarga->clear();
    dialogs.clear();
    janela->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Informe a Capacidade de Carga em KG corretamente"});
    EXPECT_EQ(janela->pBotao, "ALT");
    janela->edtCarga->setText("1200");
    janela->edtPlaca->setText("KXA1B23");
    dialogs.clear();
    janela->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Placa já Cadastrada no Veículo FIAT-STRADA"});
    // This plate is in the table too, yet the save passes: the duplicate check must not count the
    // vehicle being altered.
    janela->edtPlaca->setText("BRA2E19");
    dialogs.clear();
    janela->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Alterado c/Sucesso"});
    EXPECT_EQ(scalar("SELECT cap_carga_kg FROM veiculos WHERE placa = 'BRA2E19'"), "1200");
}

TEST_F(Veiculos, ARefusedWriteKeepsTheTypedVehicle)
{
    exec("ALTER TABLE veiculos ADD CONSTRAINT recusa CHECK (marca <> 'RECUSADA')");
    abre();
    novo({"RECUSADA", "CARGO", "AZUL", "2019", "ABC1D23", "800"});
    dialogs.clear();
    janela->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Sem Conexão c/Banco de Dados"});
    EXPECT_EQ(janela->pBotao, "INC");
    EXPECT_EQ(janela->edtMarca->text(), "RECUSADA");
    EXPECT_EQ(scalar("SELECT count(*) FROM veiculos"), "1");
}

// The plate look-up that cannot read, the write and the deletion the database refuses: each its own text and
// caption, nothing changed.
TEST_F(Veiculos, AFailedLookUpWriteOrDeletionSaysItsOwnText)
{
    const auto mostrado = [this]
    {
        QStringList t;
        for (const auto &s : dialogs.shown())
            t << s.text + QStringLiteral(" (") + s.title + u')';
        return t;
    };
    exec("CREATE FUNCTION recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'recusado'; END $$");
    abre();
    novo({"FORD", "CARGO", "AZUL", "2019", "ABC1D23", "800"});
    dialogs.clear();
    semTabela(QStringLiteral("veiculos"), [this] { janela->btnSalvarClick(); });
    EXPECT_EQ(mostrado(), QStringList{"Sem Conexão com Banco de Dados (Conexão com Banco)"});
    EXPECT_EQ(janela->pBotao, "INC");
    exec("CREATE TRIGGER recusa BEFORE INSERT ON veiculos FOR EACH ROW EXECUTE FUNCTION recusa()");
    dialogs.clear();
    janela->btnSalvarClick();
    EXPECT_EQ(mostrado(), QStringList{"Sem Conexão c/Banco de Dados (ERP Velquor)"});
    EXPECT_EQ(janela->pBotao, "INC");
    EXPECT_EQ(scalar("SELECT count(*) FROM veiculos"), "1");
    janela->btnDesfazClick();
    // Trigger names are unique per table, so the insert trigger has to go before the delete
    // trigger can take its name.
    exec("DROP TRIGGER recusa ON veiculos;"
         "CREATE TRIGGER recusa BEFORE DELETE ON veiculos FOR EACH ROW EXECUTE FUNCTION recusa()");
    dialogs.clear();
    dialogs.answerYes();
    janela->btnDeletarClick();
    EXPECT_EQ(mostrado(), (QStringList{"Deseja Excluir o Registro ? (Confirmação)", "Sem Conexão c/Banco de Dados (ERP Velquor)"}));
    EXPECT_EQ(scalar("SELECT count(*) FROM veiculos"), "1");
    EXPECT_EQ(janela->pBotao, "NUL");
}

TEST_F(Veiculos, DeletionRefusals)
{
    exec("INSERT INTO pedidos_vendas (veiculo) VALUES ('KXA1B23 FIAT STRADA BRANCA')");
    abre();
    dialogs.answerYes();
    // No row is clicked: opening the window already makes the only vehicle current.
    janela->btnDeletarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Veículo não pode Ser Excluído porque consta em Pedidos"});
    exec("ALTER TABLE pedidos_vendas RENAME TO pedidos_vendas_fora");
    dialogs.clear();
    dialogs.answerYes();
    janela->btnDeletarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Sem Conexão com Banco de Dados"});
    exec("ALTER TABLE pedidos_vendas_fora RENAME TO pedidos_vendas");
    EXPECT_EQ(scalar("SELECT count(*) FROM veiculos"), "1");
    // Six of the plate's seven characters match and the deletion goes ahead, so a shared beginning
    // is not enough to refuse it.
    exec("UPDATE pedidos_vendas SET veiculo = 'KXA1B2 OUTRO'");
    dialogs.clear();
    dialogs.answerYes();
    janela->btnDeletarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Veículo Excluído"});
    EXPECT_EQ(scalar("SELECT count(*) FROM veiculos"), "0");
    EXPECT_EQ(janela->pBotao, "NUL");
}

TEST_F(Veiculos, EveryVehicleIsListed)
{
    exec("INSERT INTO veiculos (marca, placa) SELECT 'M', 'AAA' || lpad(n::text, 4, '0') FROM "
         "generate_series(1, 205) n");
    abre();
    // Cells takes the column, then the row. The seeded vehicle and the 205 new ones fill rows 1 to
    // 206 below the headings, so the last plate, AAA0205, sits in row 206.
    EXPECT_EQ(janela->StringGrid->Cells(4, 206), "AAA0205");
}
} // namespace
