#pragma once

#include "core/janelas/CadastroSimples.h"

// Our history codes of the bank statement: created and their texts altered, never deleted.
class TfrmBcoCodLanctos : public TCadastroSimples
{
    Q_OBJECT
public:
    explicit TfrmBcoCodLanctos(QWidget *parent = nullptr);
    ~TfrmBcoCodLanctos() override;

    QLineEdit *edt_IdLancto;   // the base's edtId
    QLineEdit *edt_DescLancto; // the base's edtDescricao

    void FormClose() override;
    void btnNovoClick() override;
    void btnEditarClick() override;
    void btnSalvarClick() override;
    void btnDesfazClick() override;
    void edt_IdLanctoEnter();
    void StringGridClick() override;
    bool Validacoes();
    // "OK", or a text beginning with "ERR".
    QString Gravar(janelas::Estado operacao);
    // The same by the state's code ("INC").
    QString Gravar(const QString &codigo)
    {
        return Gravar(janelas::estadoDoCodigo(codigo).value_or(janelas::Estado::Nenhum));
    }
    // The list read again, its first code into the fields.
    bool Carrega();
    void Habilita() override;
    void Desabilita() override;
    void Transfere() override;

protected:
    void aoMostrar() override { escondeExclusao(); }
    bool confereAcesso() override;
    void aposAcesso() override;

private:
    void conectaSinais();
    void voltaRepouso();
    void escondeExclusao();
    bool codigoExiste(bool &existe);
};
