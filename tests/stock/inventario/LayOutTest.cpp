#include "InventarioFixture.h"
#include "platform/ui/StringGrid.h"
#include "stock/inventario/CamposLayout.h"
#include "stock/inventario/frm_InvLayOut.h"
#include "stock/Registro.h"
#include "support/FalhasBanco.h"
#include "support/Limitado.h"
#include "support/Reaberta.h"
#include "support/Snapshots.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

namespace
{
class LayOut : public InventarioFixture
{
protected:
    void TearDown() override
    {
        delete txt.data();
        delete del.data();
        InventarioFixture::TearDown();
    }
    QPointer<TfrmInvLayOut> txt;
    QPointer<TfrmInvLayOut> del;
};

TEST_F(LayOut, FixedWidthLayoutsAreValidatedInOrder)
{
    txt = new TfrmInvLayOut(raiz(), meios(), inventario::TipoLayout::Fixo);
    txt->show();
    EXPECT_EQ(txt->StringGrid->Rows(1).mid(0, 8),
              QStringList({"PADRAO", "1", "13", "15", "19", "20", "22", "3. ddmmaa      dia, mês, ano"}));
    EXPECT_EQ(txt->edtNome->text(), "PADRAO");
    EXPECT_EQ(txt->fixo->cmbFormatoData->currentIndex(), 2);
    struct Caso
    {
        const char *nome;
        QList<int> posicoes; // barcode, quantity, fraction, date, collector pairs
        int formato;
        const char *mensagem; // "" saved
        const char *guardado;
    };
    const Caso casos[] = {
        {"ab", {1, 13, 14, 18, 0, 0, 0, 0, 0, 0}, 7, "Informe Corretamente um Nome para o LayOut", ""},
        {"padrao", {1, 13, 14, 18, 0, 0, 0, 0, 0, 0}, 7, "LayOut Já Cadastrado", ""},
        {"novo", {1, 13, 14, 12, 0, 0, 0, 0, 0, 0}, 7, "Posição Final Maior que Inicial", ""},
        {"novo", {1, 13, 14, 18, 0, 0, 5, 12, 0, 0}, 1, "Número de Bytes incompatível com Formato da Data", ""},
        {"novo", {1, 13, 14, 18, 0, 0, 5, 10, 0, 0}, 7, "Número de Bytes incompatível com Formato da Data", ""},
        {"novo", {1, 13, 14, 18, 0, 0, 5, 10, 0, 0}, 1, "", "1. aammdd      ano, mês, dia|5|10"},
        {"sem data", {1, 13, 14, 18, 0, 0, 0, 0, 0, 0}, 4, "", "7. Sem Data no Layout|0|0"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        dialogs.clear();
        txt->btnNovoClick();
        txt->edtNome->setText(c.nome);
        const QList<QLineEdit *> pos = txt->fixo->posicoes();
        for (int i = 0; i < pos.size(); ++i)
            pos[i]->setText(QString::number(c.posicoes[i]));
        txt->fixo->cmbFormatoData->setCurrentIndex(c.formato - 1);
        txt->btnSalvarClick();
        EXPECT_EQ(dialogs.messages(), QStringList({*c.mensagem ? c.mensagem : "Registro Atualizado com sucesso"}));
        if (*c.guardado)
        {
            EXPECT_EQ(txt->pBotao, "NUL");
            EXPECT_EQ(scalar(QStringLiteral("SELECT formatodata || '|' || dataini || '|' || datafim FROM "
                                            "invent_layout WHERE desc_layout = '%1'")
                                 .arg(QString(c.nome).toUpper())),
                      c.guardado);
        }
        else
        {
            EXPECT_EQ(txt->pBotao, "INC");
            txt->btnDesfazClick();
        }
    }
    EXPECT_EQ(txt->StringGrid->Cells(0, 1) + "|" + txt->StringGrid->Cells(0, 2) + "|" + txt->StringGrid->Cells(0, 4),
              "NOVO|PADRAO|SEMDATA");
}

TEST_F(LayOut, EditKeepsTheNameAndDeleteAsksFirst)
{
    txt = new TfrmInvLayOut(raiz(), meios(), inventario::TipoLayout::Fixo);
    txt->show();
    dialogs.clear();
    txt->btnEditarClick();
    EXPECT_EQ(txt->pBotao, "ALT");
    EXPECT_FALSE(txt->edtNome->isEnabled());
    txt->fixo->edtColIni->setText("31");
    txt->fixo->edtColFim->setText("32");
    txt->btnSalvarClick();
    EXPECT_EQ(scalar("SELECT colini || '-' || colfim FROM invent_layout WHERE desc_layout = 'PADRAO'"), "31-32");
    dialogs.answerNo();
    txt->btnDeletarClick();
    dialogs.answerYes();
    txt->btnDeletarClick();
    EXPECT_EQ(textos(), QStringList({"Registro Atualizado com sucesso", "Tem certeza que deseja excluir o registro ???",
                                     "Exclusão de registro cancelada.", "Tem certeza que deseja excluir o registro ???",
                                     "Registro Atualizado com sucesso"}));
    EXPECT_EQ(scalar("SELECT string_agg(desc_layout, ',') FROM invent_layout"), "SEMDATA");
}

TEST_F(LayOut, DelimitedLayoutsNeedTwoDifferentFieldNumbers)
{
    del = new TfrmInvLayOut(raiz(), meios(), inventario::TipoLayout::Delimitado);
    del->show();
    EXPECT_EQ(del->StringGrid->Rows(2), QStringList({"TAB", "0", "1", "0 TAB", "1 Ponto"}));
    struct Caso
    {
        const char *nome, *ean, *qtd;
        const char *mensagem;
    };
    const Caso casos[] = {
        {"xy", "1", "2", "Informe Corretamente um Nome para o LayOut"},
        {"pipe", "1", "1", "Informe a Posição da Quantidade Informada"},
        {"tab", "1", "2", "LayOut Já Cadastrado"},
        {"pipe", "1", "01", "Registro Atualizado com sucesso"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        dialogs.clear();
        del->btnNovoClick();
        del->edtNome->setText(c.nome);
        del->delimitado->edtPosEan->setText(c.ean);
        del->delimitado->edtPosQtd->setText(c.qtd);
        del->delimitado->cmbDelimitador->setCurrentIndex(3);
        del->delimitado->cmbVirgPonto->setCurrentIndex(1);
        del->btnSalvarClick();
        EXPECT_EQ(dialogs.messages(), QStringList({c.mensagem}));
    }
    EXPECT_EQ(scalar("SELECT posean || '|' || posqtd || '|' || delimitador || '|' || virgponto FROM "
                     "invent_layoutdel WHERE desc_layout = 'PIPE'"),
              "1|1|3|1");
}

// Both registries opened from the menu by a limited user at the screen's size: a second opening raises the first;
// a layout saved in the one the menu opened is listed.
using LayOutPeloMenu = testsupport::ComLimitado<LayOut>;

TEST_F(LayOutPeloMenu, EachOpensOnceAndSaves)
{
    stock::registraJanelas();
    const QStringList janelas{QStringLiteral("TfrmInvLayOutTxt"), QStringLiteral("TfrmInvLayOutDel")};
    entraLimitado({QStringLiteral("01")}, {janelas[0], QStringLiteral("frmInvLayOutTxt"), janelas[1],
                                          QStringLiteral("frmInvLayOutDel")});
    for (const QString &j : janelas)
    {
        SCOPED_TRACE(j.toStdString());
        QWidget *w = abrePeloMenu(j);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->objectName(), j.mid(1));
        w->resize(1366, 768);
        testsupport::fotografa(w, j);
        testsupport::confereReaberta(w, j, [this](const QString &nome) { return abrePeloMenu(nome); });
    }
    del = forms::aberta<TfrmInvLayOut>(QStringLiteral("TfrmInvLayOutDel"));
    ASSERT_TRUE(del);
    del->btnNovoClick();
    del->edtNome->setText(QStringLiteral("pipe"));
    del->delimitado->edtPosEan->setText(QStringLiteral("1"));
    del->delimitado->edtPosQtd->setText(QStringLiteral("2"));
    del->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Registro Atualizado com sucesso"});
    EXPECT_EQ(del->StringGrid->Cells(0, 1), QStringLiteral("PIPE"));
}

// The layouts cannot be read or written: the notice, or each window's own words for a save, nothing logged. A name
// that cannot be checked counts as free, so the save is tried.
using LayOutFalhas = testsupport::ComFalhas<LayOut>;

TEST_F(LayOutFalhas, LeituraEGravacaoIlegiveis)
{
    txt = new TfrmInvLayOut(raiz(), meios(), inventario::TipoLayout::Fixo);
    txt->show();
    del = new TfrmInvLayOut(raiz(), meios(), inventario::TipoLayout::Delimitado);
    del->show();
    const auto novoTxt = [&]
    {
        txt->btnNovoClick();
        txt->edtNome->setText(QStringLiteral("novo"));
        const QList<QLineEdit *> pos = txt->fixo->posicoes();
        const int posicoes[] = {1, 13, 14, 18, 0, 0, 5, 10, 0, 0};
        for (int i = 0; i < pos.size(); ++i)
            pos[i]->setText(QString::number(posicoes[i]));
        txt->fixo->cmbFormatoData->setCurrentIndex(0);
        txt->btnSalvarClick();
        EXPECT_EQ(txt->pBotao, "INC");
        txt->btnDesfazClick();
    };
    const auto novoDel = [&]
    {
        del->btnNovoClick();
        del->edtNome->setText(QStringLiteral("pipe"));
        del->delimitado->edtPosEan->setText(QStringLiteral("1"));
        del->delimitado->edtPosQtd->setText(QStringLiteral("2"));
        del->btnSalvarClick();
        EXPECT_EQ(del->pBotao, "INC");
        del->btnDesfazClick();
    };
    const QString semConexao = QStringLiteral("Conexão com Banco | Sem Conexão com Banco de Dados");
    confereLinhas({
        {"lista, largura fixa", "invent_layout", [&] { EXPECT_FALSE(txt->preencheTabelaNoGrid()); }, {semConexao}, {}},
        {"lista, delimitado", "invent_layoutdel", [&] { EXPECT_FALSE(del->preencheTabelaNoGrid()); }, {semConexao}, {}},
        {"novo, largura fixa",
         "invent_layout",
         novoTxt,
         {semConexao, QStringLiteral("Conexão com Banco | Sem Conexão relation \"invent_layout\" does not exist")},
         {}},
        {"novo, delimitado", "invent_layoutdel", novoDel, {semConexao, semConexao}, {}},
    });
}
} // namespace
