#pragma once

#include "finance/bancos/CadastroHistoricos.h"

class QLineEdit;

// Our history codes of the bank statement: created and their texts altered, never deleted.
class TfrmBcoCodLanctos : public TCadastroHistoricos
{
    Q_OBJECT
public:
    explicit TfrmBcoCodLanctos(QWidget *parent = nullptr);
    ~TfrmBcoCodLanctos() override;

    QLineEdit *edt_IdLancto;
    QLineEdit *edt_DescLancto;

    void btnEditarClick() override;
    void btnDesfazClick() override;
    void edt_IdLanctoEnter();
    bool Validacoes() override;
    QString Gravar(janelas::Estado operacao) override;
    // The same by the state's code ("INC").
    QString Gravar(const QString &codigo)
    {
        return Gravar(janelas::estadoDoCodigo(codigo).value_or(janelas::Estado::Nenhum));
    }
    // The list read again, its first code into the fields.
    bool Carrega() override;
    void Transfere() override;

protected:
    QWidget *campoInicial() const override;

private:
    void conectaSinais();
    void voltaRepouso();
    void escondeExclusao();
    bool codigoExiste(bool &existe);
};
