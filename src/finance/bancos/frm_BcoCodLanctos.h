#pragma once

#include "core/janelas/Crud_Padrao.h"
#include "finance/bancos/CadastroHistoricos.h"

class QLineEdit;
class StringGrid;

// Our history codes of the bank statement: created and their texts altered, never deleted.
class TfrmBcoCodLanctos : public TCrudPadrao
{
    Q_OBJECT
public:
    TfrmBcoCodLanctos(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmBcoCodLanctos() override;

    extrato::CadastroHistoricos historicos;
    ::StringGrid *StringGrid = nullptr; // the list's grid
    QLineEdit *edt_IdLancto;
    QLineEdit *edt_DescLancto;

    void btnNovoClick() override { historicos.btnNovoClick(); }
    void btnEditarClick() override;
    void btnSalvarClick() override { historicos.btnSalvarClick(); }
    void btnDesfazClick() override;
    void StringGridClick() { historicos.StringGridClick(); }
    void Habilita() override { historicos.Habilita(); }
    void Desabilita() override { historicos.Desabilita(); }
    void edt_IdLanctoEnter();
    bool Validacoes();
    QString Gravar(janelas::Estado operacao);
    // The same by the state's code ("INC").
    QString Gravar(const QString &codigo)
    {
        return Gravar(janelas::estadoDoCodigo(codigo).value_or(janelas::Estado::Nenhum));
    }
    // The list read again, its first code into the fields.
    bool Carrega();
    void Transfere() override;

private:
    void conectaSinais();
    void voltaRepouso();
    void escondeExclusao();
    bool codigoExiste(bool &existe);
};
