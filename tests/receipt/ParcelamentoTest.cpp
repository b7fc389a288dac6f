#include "Recebimento.h"

#include "core/janelas/ColorButton.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "receipt/parcelamento/frm_Parcelamento.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace
{
using Linha = TfrmParcelamento::Linha;

QString dia(int desdeHoje)
{
    return br::formatDate(relogio::hoje().addDays(desdeHoje));
}

class Parcelamento : public testsupport::Recebimento
{
protected:
    // due dates count from a leap day
    const relogio::Fixo fixo{QDate(2028, 2, 29)};

    struct Cabecalho
    {
        QString total = "300,00";
        QString parcelas = "3";
        bool parcelado = true;
        QString emissao = dia(-5);
        QString recebimento = dia(0);
    };

    std::unique_ptr<TfrmParcelamento> abre(const Cabecalho &c)
    {
        auto d = std::make_unique<TfrmParcelamento>(raiz(), meios());
        d->edt_Loja->setText("01-LOJA 01");
        d->edt_CnpjFab->setText(Cnpj);
        d->edt_RazaoFab->setText("FORNECEDOR TESTE LTDA");
        d->edt_Nota->setText(Numero);
        d->edt_Serie->setText(Serie);
        d->edt_TotalNota->setText(c.total);
        d->edt_Parcelas->setText(c.parcelas);
        d->edt_Parcelas->setEnabled(c.parcelado);
        d->Public_bParcelas = c.parcelado;
        d->edt_Emissao->setText(c.emissao);
        d->edt_Recebimento->setText(c.recebimento);
        d->show();
        return d;
    }

    static void inclui(TfrmParcelamento &d, int dias, const QString &valor)
    {
        d.edt_Vencimento->setText(dia(dias));
        d.edt_Valor->setText(valor);
        d.Btn_IncluiClick();
    }

    QStringList textos() const
    {
        QStringList out;
        for (const auto &s : dialogs.shown())
            out << s.text;
        return out;
    }
};

TEST_F(Parcelamento, EdgeCases)
{
    struct Caso
    {
        const char *nome;
        Cabecalho cabecalho;
        std::function<void(TfrmParcelamento &, ui::ScriptedDialogs &)> passos;
        QStringList mostrados;
        std::function<void(TfrmParcelamento &)> confere;
    };
    const Caso casos[] = {
        {"three lines of the total close the dialog",
         {},
         [](TfrmParcelamento &d, ui::ScriptedDialogs &s)
         {
             inclui(d, 10, "100,00");
             inclui(d, 20, "100,00");
             inclui(d, 30, "100,00");
             EXPECT_EQ(d.edt_Digitado->text(), "300,00");
             EXPECT_EQ(d.focusWidget(), static_cast<QWidget *>(d.Btn_Grava));
             d.cbCondicao->setCurrentIndex(1);
             s.answerYes();
             d.Btn_GravaClick();
         },
         {"Podemos Gravar ?"},
         [](TfrmParcelamento &d)
         {
             EXPECT_FALSE(d.isVisible());
             EXPECT_EQ(d.result(), QDialog::Accepted);
             EXPECT_EQ(d.Linhas(), (QList<Linha>{{"01", dia(10), "100,00"},
                                                 {"02", dia(20), "100,00"},
                                                 {"03", dia(30), "100,00"}}));
             EXPECT_EQ(d.Condicao(), 1);
         }},
        {"a shortfall accepted as boleto discount",
         {.parcelas = "2"},
         [](TfrmParcelamento &d, ui::ScriptedDialogs &s)
         {
             inclui(d, 10, "100,00");
             inclui(d, 20, "150,00");
             d.cbCondicao->setCurrentIndex(0);
             s.answerYes();
             s.answerYes();
             d.Btn_GravaClick();
         },
         {"Podemos Gravar ?", "Você digitou Valores Inferiores ao da Nota",
          "Considera o Valor de 50 como Desc.no Boleto ?"},
         [](TfrmParcelamento &d)
         {
             EXPECT_FALSE(d.isVisible());
             EXPECT_EQ(d.edt_DescBoleto->text(), "50,00");
             EXPECT_EQ(d.Linhas().size(), 2);
         }},
        {"a shortfall refused",
         {.parcelas = "2"},
         [](TfrmParcelamento &d, ui::ScriptedDialogs &s)
         {
             inclui(d, 10, "100,00");
             inclui(d, 20, "150,00");
             d.cbCondicao->setCurrentIndex(0);
             s.answerYes();
             s.answerNo();
             d.Btn_GravaClick();
         },
         {"Podemos Gravar ?", "Você digitou Valores Inferiores ao da Nota",
          "Considera o Valor de 50 como Desc.no Boleto ?", "CUIDADO: Limpe os Lançamentos e Redigite"},
         [](TfrmParcelamento &d)
         {
             EXPECT_TRUE(d.isVisible());
             EXPECT_EQ(d.focusWidget(), static_cast<QWidget *>(d.edt_Vencimento));
         }},
        {"an earlier due date is refused, the same one accepted",
         {},
         [](TfrmParcelamento &d, ui::ScriptedDialogs &)
         {
             inclui(d, 20, "100,00");
             inclui(d, 10, "100,00");
             EXPECT_EQ(d.edt_Vencimento->text(), dia(10)); // kept for correction
             inclui(d, 20, "100,00");
         },
         {"Vencimento Atual não pode Ser Menor que Anterior"},
         [](TfrmParcelamento &d)
         {
             EXPECT_EQ(d.Linhas(), (QList<Linha>{{"01", dia(20), "100,00"}, {"02", dia(20), "100,00"}}));
             EXPECT_EQ(d.edt_Parcela->text(), "03");
         }},
        {"a cash note starts with the total and one installment",
         {.parcelas = "1", .parcelado = false},
         [](TfrmParcelamento &d, ui::ScriptedDialogs &)
         {
             EXPECT_EQ(d.cmb_Pg->currentText(), "0-Pagamento a Vista");
             EXPECT_EQ(d.edt_Valor->text(), "300,00");
             EXPECT_EQ(d.focusWidget(), static_cast<QWidget *>(d.cbCondicao));
             d.edt_Parcelas->clear();
             d.cbCondicao->setCurrentIndex(2);
             QChar enter(13);
             d.cbCondicaoKeyPress(d.cbCondicao, enter);
         },
         {},
         [](TfrmParcelamento &d)
         {
             EXPECT_EQ(d.edt_Parcelas->text(), "1");
             EXPECT_EQ(d.focusWidget(), static_cast<QWidget *>(d.edt_Vencimento));
         }},
        {"twelve lines: the twelfth gets a row of its own",
         {.total = "1.200,00", .parcelas = "12"},
         [](TfrmParcelamento &d, ui::ScriptedDialogs &)
         {
             for (int i = 1; i <= 12; ++i)
                 inclui(d, i, "100,00");
         },
         {},
         [](TfrmParcelamento &d)
         {
             EXPECT_EQ(d.StringGrid->RowCount(), 13);
             ASSERT_EQ(d.Linhas().size(), 12);
             EXPECT_EQ(d.Linhas().last(), (Linha{"12", dia(12), "100,00"}));
             EXPECT_EQ(d.edt_Digitado->text(), "1.200,00");
         }},
        {"abandoning leaves no line",
         {},
         [](TfrmParcelamento &d, ui::ScriptedDialogs &)
         {
             inclui(d, 10, "100,00");
             inclui(d, 20, "100,00");
             d.ColorButton2Click();
         },
         {},
         [](TfrmParcelamento &d)
         {
             EXPECT_TRUE(d.Linhas().isEmpty());
             EXPECT_FALSE(d.isVisible());
             EXPECT_EQ(d.result(), QDialog::Rejected);
         }},
        {"a value with thousands is kept with its comma only",
         {.total = "3.000,00", .parcelas = "1"},
         [](TfrmParcelamento &d, ui::ScriptedDialogs &) { inclui(d, 10, "1.234,56"); },
         {},
         [](TfrmParcelamento &d) { EXPECT_EQ(d.Linhas(), (QList<Linha>{{"01", dia(10), "1234,56"}})); }},
        {"a due date typed but not converted",
         {},
         [](TfrmParcelamento &d, ui::ScriptedDialogs &)
         {
             d.edt_Vencimento->setText("100328");
             d.edt_Valor->setText("100,00");
             d.Btn_IncluiClick();
         },
         {"Digite Corretamente a Data de Vencimento"},
         [](TfrmParcelamento &d)
         {
             EXPECT_TRUE(d.Linhas().isEmpty());
             EXPECT_EQ(d.focusWidget(), static_cast<QWidget *>(d.edt_Vencimento));
         }},
        {"an empty count reads as 0",
         {.parcelas = ""},
         [](TfrmParcelamento &d, ui::ScriptedDialogs &) { inclui(d, 10, "100,00"); },
         {},
         [](TfrmParcelamento &d) { EXPECT_EQ(d.focusWidget(), static_cast<QWidget *>(d.Btn_Grava)); }},
        {"no value",
         {},
         [](TfrmParcelamento &d, ui::ScriptedDialogs &) { inclui(d, 10, ""); },
         {"Informe o Valor da Parcela"},
         [](TfrmParcelamento &d)
         {
             EXPECT_TRUE(d.Linhas().isEmpty());
             EXPECT_EQ(d.edt_Valor->text(), "0,00");
             EXPECT_EQ(d.edt_TotalNota->text(), "300,00");
         }},
        {"a value above the total",
         {},
         [](TfrmParcelamento &d, ui::ScriptedDialogs &) { inclui(d, 10, "300,01"); },
         {"Valor da Parcela Superior ao Total"},
         [](TfrmParcelamento &d) { EXPECT_TRUE(d.Linhas().isEmpty()); }},
        {"a past due date declined",
         {},
         [](TfrmParcelamento &d, ui::ScriptedDialogs &s)
         {
             s.answerNo();
             inclui(d, -1, "100,00");
         },
         {"Vencimento Anterior a Data Atual", "Confirma a Informação ?"},
         [](TfrmParcelamento &d) { EXPECT_TRUE(d.Linhas().isEmpty()); }},
        {"a past due date confirmed",
         {},
         [](TfrmParcelamento &d, ui::ScriptedDialogs &s)
         {
             s.answerYes();
             inclui(d, -1, "100,00");
         },
         {"Vencimento Anterior a Data Atual", "Confirma a Informação ?"},
         [](TfrmParcelamento &d) { EXPECT_EQ(d.Linhas().size(), 1); }},
        {"a due date before the emission",
         {.emissao = dia(5)},
         [](TfrmParcelamento &d, ui::ScriptedDialogs &) { inclui(d, 2, "100,00"); },
         {"Vencimento Anterior a Data de Emissão da Nota ?"},
         [](TfrmParcelamento &d) { EXPECT_TRUE(d.Linhas().isEmpty()); }},
        {"no receipt date closes the dialog",
         {.recebimento = ""},
         [](TfrmParcelamento &d, ui::ScriptedDialogs &) { inclui(d, 2, "100,00"); },
         {"Informe a Data do Recebimento da Nota"},
         [](TfrmParcelamento &d)
         {
             EXPECT_FALSE(d.isVisible());
             EXPECT_TRUE(d.Linhas().isEmpty());
         }},
        {"fewer lines than announced",
         {},
         [](TfrmParcelamento &d, ui::ScriptedDialogs &s)
         {
             inclui(d, 10, "300,00");
             s.answerYes();
             d.Btn_GravaClick();
         },
         {"Podemos Gravar ?", "Você digitou números de Parcelas menor que o Informado",
          "CUIDADO: Limpe os Lançamentos e Redigite"},
         [](TfrmParcelamento &d) { EXPECT_TRUE(d.isVisible()); }},
        {"more lines than announced",
         {.parcelas = "1"},
         [](TfrmParcelamento &d, ui::ScriptedDialogs &s)
         {
             inclui(d, 10, "100,00");
             inclui(d, 20, "200,00");
             s.answerYes();
             d.Btn_GravaClick();
         },
         {"Podemos Gravar ?", "Você digitou números de Parcelas maior que o Informado",
          "Limpe os Lançamentos e Redigite", "CUIDADO: Limpe os Lançamentos e Redigite"},
         [](TfrmParcelamento &d) { EXPECT_TRUE(d.isVisible()); }},
        {"a sum above the total",
         {.parcelas = "2"},
         [](TfrmParcelamento &d, ui::ScriptedDialogs &s)
         {
             inclui(d, 10, "200,00");
             inclui(d, 20, "200,00");
             s.answerYes();
             d.Btn_GravaClick();
         },
         {"Podemos Gravar ?", "Você digitou Valores Superiores ao da Nota", "CUIDADO: Limpe os Lançamentos e Redigite"},
         [](TfrmParcelamento &d) { EXPECT_TRUE(d.isVisible()); }},
        {"no condition",
         {.parcelas = "1"},
         [](TfrmParcelamento &d, ui::ScriptedDialogs &s)
         {
             inclui(d, 10, "300,00");
             s.answerYes();
             d.Btn_GravaClick();
         },
         {"Podemos Gravar ?", "Escolha a Condição", "CUIDADO: Limpe os Lançamentos e Redigite"},
         [](TfrmParcelamento &d)
         {
             EXPECT_TRUE(d.isVisible());
             EXPECT_EQ(d.Condicao(), -1);
         }},
        {"saving declined does nothing",
         {.parcelas = "1"},
         [](TfrmParcelamento &d, ui::ScriptedDialogs &s)
         {
             inclui(d, 10, "300,00");
             s.answerNo();
             d.Btn_GravaClick();
         },
         {"Podemos Gravar ?"},
         [](TfrmParcelamento &d) { EXPECT_TRUE(d.isVisible()); }},
        {"clearing the lines",
         {},
         [](TfrmParcelamento &d, ui::ScriptedDialogs &s)
         {
             inclui(d, 10, "100,00");
             inclui(d, 20, "100,00");
             s.answerYes();
             d.ColorButton1Click();
             inclui(d, 5, "50,00");
         },
         {"Limpa os Lançamentos na Grade?"},
         [](TfrmParcelamento &d)
         {
             EXPECT_EQ(d.Linhas(), (QList<Linha>{{"01", dia(5), "50,00"}}));
             EXPECT_EQ(d.StringGrid->RowCount(), 12);
             EXPECT_EQ(d.edt_Digitado->text(), "50,00");
         }},
        {"Enter on the due date",
         {},
         [](TfrmParcelamento &d, ui::ScriptedDialogs &)
         {
             QChar enter(13);
             d.edt_Vencimento->setText("1501");
             d.edt_VencimentoKeyPress(d.edt_Vencimento, enter);
             EXPECT_EQ(d.edt_Vencimento->text(), "");
             d.edt_Vencimento->setText("310227");
             d.edt_VencimentoKeyPress(d.edt_Vencimento, enter);
             EXPECT_EQ(d.edt_Vencimento->text(), "");
             d.edt_Vencimento->setText("150127");
             d.edt_VencimentoKeyPress(d.edt_Vencimento, enter);
         },
         {"Data Inválida", "Data Inválida"},
         [](TfrmParcelamento &d) { EXPECT_EQ(d.edt_Vencimento->text(), "15/01/2027"); }},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        dialogs.clear();
        std::unique_ptr<TfrmParcelamento> d = abre(c.cabecalho);
        c.passos(*d, dialogs);
        EXPECT_EQ(textos(), c.mostrados);
        c.confere(*d);
        EXPECT_TRUE(dialogs.allAnswersUsed());
    }
}

TEST_F(Parcelamento, LinesPlacedByTheCallerStayAndNumberingRestarts)
{
    TfrmParcelamento d(raiz(), meios());
    d.edt_Loja->setText("01-LOJA 01");
    d.edt_CnpjFab->setText(Cnpj);
    d.edt_RazaoFab->setText("FORNECEDOR TESTE LTDA");
    d.edt_Nota->setText(Numero);
    d.edt_Serie->setText(Serie);
    d.edt_TotalNota->setText("130,00");
    d.edt_Emissao->setText(dia(-2));
    d.edt_Recebimento->setText(dia(0));
    d.StringGrid->setRowCount(14);
    for (int r = 1; r <= 13; ++r)
        d.StringGrid->setRows(r, {QString::number(r).rightJustified(2, u'0'), dia(r), "10,00"});
    d.pParcela = 7;
    d.show();
    EXPECT_EQ(d.pParcela, 1);
    EXPECT_EQ(d.edt_Parcela->text(), "01");
    EXPECT_EQ(d.StringGrid->RowCount(), 14);
    EXPECT_EQ(d.Linhas().size(), 13);
    EXPECT_EQ(d.StringGrid->Rows(0), (QStringList{"   Parcela", "     Vencimento", "    Valor Parcela"}));
    if (const QString shots = qEnvironmentVariable("VELQUOR_SNAPSHOTS"); !shots.isEmpty())
        d.grab().save(shots + QStringLiteral("/TfrmParcelamento.png"));
}
} // namespace
