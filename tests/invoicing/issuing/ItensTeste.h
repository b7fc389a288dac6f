#pragma once

#include "BaseNFeTeste.h"
#include "core/VarGlobais.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <vector>

// The item edits of a note of the given type at a store in SP, the recipient in the given state.
class ItensTeste : public BaseNFeTeste
{
protected:
    using Campo = QLineEdit *TBaseNFe::*;
    using Edits = std::vector<std::pair<Campo, QString>>;

    void SetUp() override
    {
        BaseNFeTeste::SetUp();
        DataModuloDbTest::configuracao().pisReal = Money::fromRaw(16500);
        DataModuloDbTest::configuracao().cofReal = Money::fromRaw(76000);
    }
    void TearDown() override
    {
        DataModuloDbTest::configuracao().pisReal = DataModuloDbTest::configuracao().cofReal = Money();
        BaseNFeTeste::TearDown();
    }

    void nota(const QString &tipo, const QString &regime = QStringLiteral("3"), const QString &ufDestino = "SP",
              const QString &tpnf = QStringLiteral("1"))
    {
        EstadoEmissao e;
        e.tipo_nf = tipo;
        e.tpnf = tpnf;
        e.UF_Loja = QStringLiteral("SP");
        janela->DefineEstado(e);
        janela->Public_Regime_Loja = regime;
        janela->Habilita();
        janela->Public_cUF_Dest = ufDestino;
    }
    void preenche(const Edits &edits)
    {
        janela->LimpaCampos();
        for (const auto &[campo, v] : edits)
            (janela.get()->*campo)->setText(v);
    }
    QString texto(Campo campo) const { return (janela.get()->*campo)->text(); }
    // Enter in an edit, as the user presses it.
    void enter(Campo campo) { QTest::keyClick(janela.get()->*campo, Qt::Key_Return); }
    QStringList mensagens()
    {
        QStringList t = textos();
        dialogs.clear();
        return t;
    }
};
