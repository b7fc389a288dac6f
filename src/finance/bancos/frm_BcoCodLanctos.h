#pragma once

#include "core/Crud_Padrao.h"

class QLineEdit;
class StringGrid;

// Our history codes of the bank statement: created and their texts altered, never deleted.
class TfrmBcoCodLanctos : public TCrudPadrao
{
    Q_OBJECT
public:
    explicit TfrmBcoCodLanctos(QWidget *parent = nullptr);
    ~TfrmBcoCodLanctos() override;

    QLineEdit *edt_IdLancto;
    QLineEdit *edt_DescLancto;
    ::StringGrid *StringGrid;

    void FormShow();
    void FormClose();
    void btnNovoClick() override;
    void btnEditarClick() override;
    void btnSalvarClick() override;
    void btnDesfazClick() override;
    void edt_IdLanctoEnter();
    void StringGridClick();
    bool Validacoes();
    // "OK", or a text beginning with "ERR".
    QString Gravar(janelas::Estado operacao);
    // The same by the state's code ("INC").
    QString Gravar(const QString &codigo)
    {
        return Gravar(janelas::estadoDoCodigo(codigo).value_or(janelas::Estado::Nenhum));
    }
    bool Carrega();
    void Limpa() override;
    void Habilita() override;
    void Desabilita() override;
    void Transfere() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    void conectaSinais();
    void voltaRepouso();
    bool codigoExiste(bool &existe);
    bool m_mostrada = false;
};
