#pragma once

#include "finance/convenios/ConveniosEdicao.h"

// One agreement's items: added, changed and removed; its validity dates changed by "Gravar Validade".
class TfrmConveniosAlt : public TConveniosEdicao
{
    Q_OBJECT
public:
    // The agreement the window opens on, as its list shows it.
    struct Convenio
    {
        QString id;
        QString descricao;
        QString inicio;
        QString fim;
    };

    explicit TfrmConveniosAlt(QWidget *parent, const janelas::MeiosJanela &m);
    TfrmConveniosAlt(const Convenio &convenio, QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmConveniosAlt() override;

    void FormShow() override;
    void StringGridClick();
    void ColorButton1Click();

protected:

private:
};
