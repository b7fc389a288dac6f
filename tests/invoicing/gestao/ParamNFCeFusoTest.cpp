// The NFC-e and update-folder parameters: the folders saved with their final "/", a refused check keeping what was
// typed, the first save of an empty table.

#include "GestaoTeste.h"
#include "invoicing/gestao/Registro.h"
#include "invoicing/gestao/parametros/frm_ParamNFCeFuso.h"
#include "support/EstadosCampos.h"
#include "support/Limitado.h"
#include "support/LogRecusado.h"
#include "support/Mostra.h"
#include "support/Snapshots.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>

namespace
{
class ParamNFCeFuso : public GestaoTeste
{
protected:
    QString linha()
    {
        return scalar(QStringLiteral("SELECT concat_ws('|', tipo_busca, pref_suf, fuso_horario, tipo_pasta, pasta_busca, "
                                     "pasta_versao, id_param) FROM param_nfce"));
    }
    QString fuso() { return TfrmParamNFCeFuso::pegaTimeZone() == u"-03:00" ? QStringLiteral("0") : QStringLiteral("1"); }
};

TEST_F(ParamNFCeFuso, UpdateAddsTheFinalSlashAndLogsTheChange)
{
    TfrmParamNFCeFuso w(raiz(), meios());
    testsupport::mostra(w);
    EXPECT_EQ(textos(), QStringList({QStringLiteral("Parametriza NFCe para SPED - Fuso horário | Informe o prefixo/sufixo.")}));
    EXPECT_EQ(w.edtPrefSuf->text(), QStringLiteral("Informar o prefeixo/sufixo"));
    EXPECT_FALSE(w.edtPasta->isEnabled());
    dialogs.clear();
    w.btnEditarClick();
    EXPECT_EQ(w.pBotao, QStringLiteral("ALT"));
    EXPECT_TRUE(w.edtPasta->isEnabled());
    EXPECT_FALSE(w.btnNovo->isEnabled());
    w.rgTipoBusca->button(1)->setChecked(true);
    w.rgTipoPasta->button(2)->setChecked(true);
    w.edtPrefSuf->setText(QStringLiteral("35"));
    w.edtPasta->setText(QStringLiteral("/srv/nfce"));
    w.edtPastaVersao->setText(QStringLiteral("/srv/versoes/"));
    w.btnSalvarClick();
    EXPECT_EQ(textos(), QStringList({QStringLiteral("Configurações NFCe/SPED/FUSO | Registro de configuração atualizado com "
                                                    "sucesso.")}));
    EXPECT_EQ(linha(), QStringLiteral("1|35|") + fuso() + QStringLiteral("|2|/srv/nfce/|/srv/versoes/|1"));
    EXPECT_EQ(w.pBotao, QStringLiteral("NUL"));
    EXPECT_EQ(w.edtPasta->text(), QStringLiteral("/srv/nfce/"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(campo || ':' || de_para || ':' || complemento, ';' ORDER BY id_log) "
                                    "FROM log_alteracoes WHERE tabela = 'Param_NFCe' AND campo <> 'fuso_horario'")),
              QStringLiteral("tipo_busca:De: 0 p/ 1: Cód.ParamNFCeFuso:   Descrição: ;pref_suf:De:  p/ 35: Cód.ParamNFCeFuso:"
                             "   Descrição: ;tipo_pasta:De: 0 p/ 2: Cód.ParamNFCeFuso:   Descrição: ;pasta_busca:De:  p/ "
                             "/srv/nfce/: Cód.ParamNFCeFuso:   Descrição: ;pasta_versao:De:  p/ /srv/versoes/: "
                             "Cód.ParamNFCeFuso:   Descrição: "));
}

TEST_F(ParamNFCeFuso, RefusedCheckKeepsTheTypedValues)
{
    TfrmParamNFCeFuso w(raiz(), meios());
    testsupport::mostra(w);
    w.btnEditarClick();
    dialogs.clear();
    w.edtPasta->clear();
    w.edtPastaVersao->setText(QStringLiteral("/novo"));
    w.btnSalvarClick();
    EXPECT_EQ(textos(), QStringList({QStringLiteral("Parametriza NFCe para SPED - Fuso horário | Informe o prefixo/sufixo."),
                                     QStringLiteral("Parametriza NFCe para SPED - Fuso horário | Informe o driver.")}));
    EXPECT_EQ(w.pBotao, QStringLiteral("ALT"));
    EXPECT_EQ(w.edtPastaVersao->text(), QStringLiteral("/novo"));
    EXPECT_EQ(w.edtPrefSuf->text(), QStringLiteral("Informar o prefeixo/sufixo"));
    EXPECT_EQ(linha(), QStringLiteral("0|0|0|||1"));
}

TEST_F(ParamNFCeFuso, EmptyTableGetsRowOne)
{
    exec(QStringLiteral("DELETE FROM param_nfce"));
    TfrmParamNFCeFuso w(raiz(), meios());
    testsupport::mostra(w);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    w.btnEditarClick();
    w.edtPrefSuf->setText(QStringLiteral("7"));
    w.edtPasta->setText(QStringLiteral("/srv/nfce"));
    w.btnSalvarClick();
    EXPECT_EQ(textos(), QStringList({QStringLiteral("Acesso ao Banco de Dados | Registro de configuração incluido com sucesso.")}));
    EXPECT_EQ(linha(), QStringLiteral("0|7|") + fuso() + QStringLiteral("|0|/srv/nfce/||1"));
}
// The marker is a piece of the terminals' file names, kept as typed: letters for the prefix and suffix modes,
// leading zeros; a pattern or a path is refused.
TEST_F(ParamNFCeFuso, TheMarkerIsAPieceOfAFileNameKeptAsTyped)
{
    const struct
    {
        const char *marca;
        bool aceita;
    } casos[] = {{"XML_NFCe", true}, {"0012", true}, {"xml", true}, {"*.xml", false}, {"../xml", false},
                 {"XML NFCe", false}};
    for (const auto &c : casos)
    {
        TfrmParamNFCeFuso w(raiz(), meios());
        testsupport::mostra(w);
        w.btnEditarClick();
        w.edtPrefSuf->setText(QString::fromLatin1(c.marca));
        w.edtPasta->setText(QStringLiteral("/srv/nfce"));
        dialogs.clear();
        w.btnSalvarClick();
        if (c.aceita)
        {
            EXPECT_EQ(scalar(QStringLiteral("SELECT pref_suf FROM param_nfce")), QString::fromLatin1(c.marca));
            EXPECT_EQ(w.edtPrefSuf->text(), QString::fromLatin1(c.marca)) << c.marca;
        }
        else
        {
            EXPECT_EQ(textos(), QStringList({QStringLiteral("Parametriza NFCe para SPED - Fuso horário | Informe o "
                                                            "prefixo/sufixo.")}))
                << c.marca;
            EXPECT_EQ(w.pBotao, QStringLiteral("ALT")) << c.marca;
        }
    }
}

// A change-log row the database refuses takes the settings back with it: said alone, the window still altering.
using ParamNFCeFusoLog = testsupport::ComLogRecusado<ParamNFCeFuso>;

TEST_F(ParamNFCeFusoLog, ARefusedChangeLogKeepsTheSettingsAsTheyWere)
{
    TfrmParamNFCeFuso w(raiz(), meios());
    testsupport::mostra(w);
    const QString antes = linha();
    recusaLog();
    w.btnEditarClick();
    confere({{"alteração",
              [&]
              {
                  w.edtPrefSuf->setText(QStringLiteral("35"));
                  w.edtPasta->setText(QStringLiteral("/srv/nfce"));
                  w.btnSalvarClick();
              },
              testsupport::NaoAlterado}},
            QStringLiteral("Acesso ao Banco de Dados"),
            [&]
            {
                EXPECT_EQ(linha(), antes);
                EXPECT_EQ(w.pBotao, QStringLiteral("ALT"));
            });
}

// As the menu opens it for a limited user: the settings locked at rest, Alter opening them all but the hidden time
// zone, New and Delete never on; Undo and Save locking them again, and a second opening starting at rest.
class ParamNFCeFusoPeloMenu : public testsupport::ComLimitado<GestaoTeste>
{
protected:
    void SetUp() override
    {
        ComLimitado::SetUp();
        nfe::gestao::registraJanelas();
    }
    static QString ativos(const TfrmParamNFCeFuso &w)
    {
        return testsupport::ativos({w.gbTipoBusca, w.gbTipoPasta, w.edtPrefSuf, w.edtPasta, w.btnPasta,
                                    w.edtPastaVersao, w.gbFuso, w.btnNovo, w.btnEditar, w.btnDeletar, w.btnSalvar,
                                    w.btnDesfaz});
    }
};

TEST_F(ParamNFCeFusoPeloMenu, AlterOpensTheSettingsAndUndoOrSaveLocksThem)
{
    exec(QStringLiteral("UPDATE param_nfce SET pref_suf = 'XML_NFCe', pasta_busca = '/srv/nfce/'"));
    entraLimitado({QStringLiteral("01")}, {QStringLiteral("TfrmParamNFCeFuso"), QStringLiteral("frmParamNFCeFuso")});
    const QString repouso = QStringLiteral("--------E---");
    const QString alterando = QStringLiteral("EEEEEE----EE");
    for (int vez = 0; vez < 2; ++vez)
    {
        SCOPED_TRACE(vez);
        auto *w = abrePeloMenu<TfrmParamNFCeFuso>(QStringLiteral("TfrmParamNFCeFuso"));
        ASSERT_NE(w, nullptr);
        w->resize(1366, 768);
        testsupport::fotografa(w, QStringLiteral("TfrmParamNFCeFuso"));
        EXPECT_EQ(ativos(*w), repouso);
        EXPECT_EQ(w->edtPasta->text(), QStringLiteral("/srv/nfce/"));
        w->btnEditar->click();
        EXPECT_EQ(ativos(*w), alterando);
        w->edtPastaVersao->setText(QStringLiteral("/descartado"));
        w->btnDesfaz->click();
        EXPECT_EQ(ativos(*w), repouso);
        // Undo keeps what was typed on the screen
        EXPECT_EQ(w->edtPastaVersao->text(), QStringLiteral("/descartado"));

        w->btnEditar->click();
        w->edtPastaVersao->setText(QStringLiteral("/srv/versoes"));
        dialogs.clear();
        w->btnSalvar->click();
        EXPECT_EQ(textos(), QStringList({QStringLiteral("Configurações NFCe/SPED/FUSO | Registro de configuração "
                                                        "atualizado com sucesso.")}));
        EXPECT_EQ(ativos(*w), repouso);
        EXPECT_EQ(w->edtPastaVersao->text(), QStringLiteral("/srv/versoes/"));
        w->close();
        QApplication::processEvents();
    }
}
} // namespace
