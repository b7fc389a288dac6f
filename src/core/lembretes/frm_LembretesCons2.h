#pragma once

#include "core/lembretes/LembretesLista.h"

// "Consulta Lembretes": the reminders of a day with their codes; a double click hands one to the editor
// through the public fields and closes the window.
class TfrmLembretesCons2 : public TLembretesLista
{
    Q_OBJECT
public:
    explicit TfrmLembretesCons2(QWidget *parent, const janelas::Com<janelas::Leituras> &m);
    ~TfrmLembretesCons2() override;

    // The chosen reminder; pDtEvento stays empty when the window closes without a choice.
    QString pDtEvento; // dd/mm/yy
    QString pRepeticao;
    QString pDescricao;
    QString pNomeUsu;
    QString pVisibili;
    QString pId;

    void FormShow() override;
    void StringGridDblClick();
};
