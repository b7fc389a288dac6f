#pragma once

#include "core/janelas/FormPadrao.h"
#include "platform/sys/Money.h"

#include <QDate>
#include <QList>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class StringGrid;
class TOFXReader;

namespace extrato
{
class ContaBancaria;
}

// "Conciliação Bancária": our entries of one account and period beside the lines of the bank's OFX file, paired
// automatically by amount and date and by hand, lines recorded as entries or ignored, and the result saved through
// ins_concilia_001. A line already saved paired shows paired again, so a file imported twice is booked once.
class TfrmBcoConcilia : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmBcoConcilia(QWidget *parent, const janelas::Meios &m);
    ~TfrmBcoConcilia() override;

    // One of our entries.
    struct Lancto
    {
        QString idExtrato, doc, datamov, historico, descBco, codHist;
        Money valor;           // negative for a debit
        int linha = -1;        // the paired line's position in the file list
        bool guardado = false; // paired by an earlier saved reconciliation
        bool anterior = false; // reconciled earlier with a line of another file
        QString data() const;  // dd/mm/yyyy
    };
    // One line of the bank's file.
    struct Linha
    {
        QDate data;
        QString memo, doc, id, idBco, ftid, idExtrato;
        Money valor;
        bool ignorado = false;
        bool guardado = false;
        int lancto = -1; // the paired entry's position
    };

    QComboBox *cmb_Loja;
    QLineEdit *edtBanco, *edtAgencia, *edtConta, *edtNomeBanco, *edtNomeAgencia;
    QLineEdit *edtInicial, *edtFinal;
    QComboBox *Rd_Filtro; // "0 Mostra Todos", "1 Somente Não Conciliados"
    QComboBox *Rd_Doc;    // "0 Grava Doc.Banco no nosso Extrato", "1 Mantém o Número do Doc nosso Extrato"
    QLineEdit *edtBancoLido, *edtNomeBancoLido, *edtContaLido, *edtInicio, *edtFim;
    StringGrid *grdSistema;
    StringGrid *grdBanco;
    QToolButton *btcExtrato, *btcConsulta, *ColorButton2, *ColorButton3, *btcGrava, *ColorButton1, *btnConsulta;
    QString pLoja = QStringLiteral("00");
    QString pidextrato;

    void FormShow() override;
    void btcExtratoClick();
    void btcConsultaClick();
    // Reads the chosen file into the right list and pairs; false when refused.
    bool importa(const QString &arquivo);
    // Clicks and double clicks on a row of the views (rows from 1).
    void grdBancoClick(int row);
    void grdSistemaClick(int row);
    void grdBancoDblClick(int row);
    void Rd_FiltroClick();
    void ColorButton2Click();
    void btcGravaClick();
    void ColorButton1Click();

    const QList<Lancto> &lanctos() const { return m_lanctos; }
    const QList<Linha> &linhas() const { return m_linhas; }
    // The packed texts ins_concilia_001 receives.
    QString tripa1() const;
    QString tripa2() const;
    // The remembered folder's file beside the program.
    static QString arquivoPasta();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    void refaz();
    void pareia(int lancto, int linha);
    void desfaz(int lancto);
    void criaLancto(int linha);
    void pareiaAutomatico();
    bool somenteAbertos() const;
    QVariant estilo(bool sistema, int col, int row, int role) const;

    const janelas::Meios m_faces;
    std::unique_ptr<extrato::ContaBancaria> m_conta;
    QList<Lancto> m_lanctos;
    QList<Linha> m_linhas;
    QList<int> m_vistaLanctos; // view row - 1 -> entry
    QList<int> m_vistaLinhas;
    int m_marcaLancto = -1;
    int m_marcaLinha = -1;
};
