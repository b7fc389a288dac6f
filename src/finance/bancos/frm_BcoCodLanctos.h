#pragma once

#include "core/janelas/Crud_Padrao.h"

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
    ::StringGrid *StringGrid; // the list's grid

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
    // The list read again, its first code into the fields.
    bool Carrega();
    void Habilita() override;
    void Desabilita() override;
    void Transfere() override;

private:
    void conectaSinais();
    void voltaRepouso();
    void escondeExclusao();
    bool codigoExiste(bool &existe);
};
