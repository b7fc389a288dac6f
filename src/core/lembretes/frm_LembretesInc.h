#pragma once

#include "core/janelas/Crud_Padrao.h"
#include "core/lembretes/dados/LembretesSql.h"

class QLineEdit;
class QToolButton;
class TRadioGroup;

// "Cadastrado de Lembretes": a reminder for oneself or for everybody, once or repeated every week, month or year.
// A reminder to change or delete is taken from the query list (Consulta).
class TfrmLembretesInc : public TCrudPadrao
{
    Q_OBJECT
public:
    explicit TfrmLembretesInc(QWidget *parent, const janelas::Com<janelas::Leituras> &m);
    ~TfrmLembretesInc() override;

    QLineEdit *edtId;
    QLineEdit *edtData;
    QLineEdit *edtDiaSemana;
    QLineEdit *edtIdSemana; // hidden: the weekday number, 1 Sunday .. 7 Saturday
    QLineEdit *edtUsuario;
    QLineEdit *edtDescricao;
    TRadioGroup *rgRepete;
    TRadioGroup *rgVisibilidade;
    QToolButton *btnConsulta;
    // The pending operation: the base save returns pBotao to rest before this window's own save runs.
    janelas::Estado pOperacao = janelas::Estado::Repouso;

    void FormShow() override;
    void FormClose();
    void btnNovoClick() override;
    void btnEditarClick() override;
    void btnDeletarClick() override;
    void btnSalvarClick() override;
    void btnDesfazClick() override;
    void btnConsultaClick();
    void edtDataKeyPress(QObject *Sender, QChar &Key);

    void Habilita() override;
    void Limpa() override;
    bool Valida();
    // Runs one insert, update or delete (the operation's code goes to the error log); true once it is written.
    bool GravaEanBanco(lembretes::Gravacao gravacao, janelas::Estado operacao);

    // 1 "Domingo" .. 7 "Sábado"; empty outside.
    static QString NomeDiaSemana(int dia);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    const janelas::Com<janelas::Leituras> m_faces;

    void setupUi();
    void connectSignals();
    // Weekday fields from the date field; emptied when it holds no date.
    void atualizaDiaSemana();
    void dataSaida(QObject *Sender);
};
