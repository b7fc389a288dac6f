// The XML viewer's tree of a fixture note against its expected text, unreadable files, mutated files; the DANFE
// reprint by store, number and series or by a picked file.

#include "GestaoTeste.h"
#include "invoicing/gestao/notas/frm_ReimprimeNFe.h"
#include "platform/report/Report.h"
#include "pos/recepcao/Mutacao.h"
#include "receipt/visualizador/frm_ConsultaNFCe.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <random>

namespace
{
QString fixture(const QString &nome)
{
    return qEnvironmentVariable("VELQUOR_FIXTURES") + QStringLiteral("/nfe/gestao/") + nome;
}
QByteArray le(const QString &caminho)
{
    QFile f(caminho);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
bool grava(const QString &caminho, const QByteArray &dados)
{
    QDir().mkpath(QFileInfo(caminho).path());
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(dados) == dados.size();
}

class ConsultaNFCe : public GestaoTeste
{
protected:
    QTemporaryDir pasta;
};

TEST_F(ConsultaNFCe, TreeOfTheFixtureNoteEqualsTheExpectedText)
{
    TfrmConsultaNFCe w(raiz(), meios());
    w.Public_ArquivoXML3 = fixture(QStringLiteral("arvore-nfe.xml"));
    testsupport::mostra(w);
    ASSERT_TRUE(dialogs.shown().isEmpty()) << dialogs.lastMessage().toStdString();
    const QString arvore = TfrmConsultaNFCe::texto(w.trvwNFe);
    EXPECT_EQ(arvore, QString::fromUtf8(le(fixture(QStringLiteral("arvore-nfe.txt")))));
    // collapsed: the user expands it
    EXPECT_FALSE(w.trvwNFe->topLevelItem(0)->isExpanded());
    for (const char *linha : {"\n  Produto003\n", "\n    NFRef002\n", "\n      Lacre001002\n", "\n    cStat= 0\n",
                              "\n    vProd=1250\n", "\n    qCom=0,5\n"})
        EXPECT_TRUE(arvore.contains(QLatin1String(linha))) << linha;
}

TEST_F(ConsultaNFCe, MissingOrBrokenFilesLeaveAnEmptyTree)
{
    const QString quebrado = pasta.filePath(QStringLiteral("quebrado.xml"));
    ASSERT_TRUE(grava(quebrado, "<NFe><infNFe Id=\"NFe1\"><ide>")); // a negative on purpose: a cut file
    struct Caso
    {
        QString arquivo;
        QStringList textos;
    };
    const Caso casos[] = {
        {pasta.filePath(QStringLiteral("nao-existe.xml")), {"Leitura de XML | Não foi Possível Ler o Arquivo"}},
        {quebrado, {"ERP Velquor | Arquivo NFe Inválido", "Leitura de XML | Não foi Possível Ler o Arquivo"}},
    };
    for (const Caso &c : casos)
    {
        dialogs.clear();
        TfrmConsultaNFCe w(raiz(), meios());
        w.Public_ArquivoXML3 = c.arquivo;
        testsupport::mostra(w);
        EXPECT_EQ(textos(), c.textos);
        EXPECT_EQ(w.trvwNFe->topLevelItemCount(), 0);
    }
}

TEST_F(ConsultaNFCe, MutatedFilesGiveATreeOrTheMessage)
{
    const QByteArray original = le(fixture(QStringLiteral("arvore-nfe.xml")));
    const QString arquivo = pasta.filePath(QStringLiteral("mutado.xml"));
    std::mt19937 rng(96);
    int arvores = 0;
    for (int i = 0; i < 2000; ++i)
    {
        ASSERT_TRUE(grava(arquivo, muta(rng, original, "<>/=\"&;0 9.-")));
        dialogs.clear();
        // each file in a viewer of its own, as each opening makes one
        TfrmConsultaNFCe w(raiz(), meios());
        w.Public_ArquivoXML3 = arquivo;
        testsupport::mostra(w);
        if (w.trvwNFe->topLevelItemCount() > 0)
        {
            ++arvores;
            EXPECT_TRUE(dialogs.shown().isEmpty());
        }
        else
            ASSERT_EQ(dialogs.messages().last(), QStringLiteral("Não foi Possível Ler o Arquivo")) << i;
    }
    EXPECT_GT(arvores, 0);
}

class ReimprimeNFe : public GestaoTeste
{
protected:
    inline static const QString Chave = QStringLiteral("35240311222333000181550010000004561876543219");

    Usuario usuarioLogado() const override
    {
        Usuario u = GestaoTeste::usuarioLogado();
        u.lojas = {QStringLiteral("01"), QStringLiteral("02")};
        return u;
    }
    void SetUp() override
    {
        GestaoTeste::SetUp();
        qputenv("VELQUOR_HOME", pasta.path().toUtf8());
        QDir().mkpath(pasta.filePath(QStringLiteral("Relatorios")));
        for (const char *modelo : {"DANFeRetrato.fr3", "EVENTOS.fr3", "INUTILIZACAO.fr3"})
            QFile::copy(QStringLiteral(VELQUOR_RESOURCES_DIR "/Relatorios/") + QLatin1String(modelo),
                        pasta.filePath(QStringLiteral("Relatorios/")) + QLatin1String(modelo));
        exec(QStringLiteral("INSERT INTO lojas (id_loja, fantasia) VALUES (2, 'FILIAL')"));
        exec(QStringLiteral("UPDATE conf_nfe SET pathnfe = '%1'").arg(pasta.filePath(QStringLiteral("xml"))));
        exec(QStringLiteral("INSERT INTO nfe_lojas (id_nfe, id_loja, num_nfe, serie_nfe, cnpj_dest, chave, prot_aut, "
                            "status, mensagem, data_ocor) VALUES ('02001000000456', 2, 456, 1, '44555666000181', '%1', "
                            "'135240000012345', '100', 'Autorizado o uso da NF-e', '240315')")
                 .arg(Chave));
        entra(usuarioLogado());
    }
    void TearDown() override
    {
        qunsetenv("VELQUOR_HOME");
        GestaoTeste::TearDown();
    }
    std::unique_ptr<TfrmReimprimeNFe> abre()
    {
        auto w = std::make_unique<TfrmReimprimeNFe>(raiz(), meios());
        w->DOVaNFeDANFEFR1.MostraPreview = false;
        w->DOVaNFeDANFEFR1.FDOVaNFeFRClass().Report().printOptions.outputFileName = pdf();
        testsupport::mostra(*w);
        return w;
    }
    void digita(TfrmReimprimeNFe &w, const QString &loja, const QString &nota, const QString &serie)
    {
        w.cb_Loja->setCurrentIndex(item(w.cb_Loja, loja));
        w.cb_LojaChange();
        w.edt_Nota->setText(nota);
        QChar enter(13);
        w.edt_NotaKeyPress(w.edt_Nota, enter);
        w.edt_Serie->setText(serie);
        w.edt_NotaKeyPress(w.edt_Serie, enter);
    }
    QString pdf() const { return pasta.filePath(QStringLiteral("danfe.pdf")); }
    QString mes() const { return pasta.filePath(QStringLiteral("xml/202403/")); }
    QTemporaryDir pasta;
};

TEST_F(ReimprimeNFe, OwnNoteFoundUnderItsErrorNameAndPrinted)
{
    // the rejected note's name, in another letter case
    ASSERT_TRUE(grava(mes() + QStringLiteral("ERRO-") + Chave + QStringLiteral("-NFE.XML"),
                      le(fixture(QStringLiteral("arvore-nfe.xml")))));
    auto w = abre();
    dialogs.answerYes();
    digita(*w, QStringLiteral("02"), QStringLiteral("456"), QStringLiteral("1"));
    EXPECT_EQ(w->edt_Nota->text(), QStringLiteral("000000456"));
    EXPECT_EQ(w->edt_Serie->text(), QStringLiteral("001"));
    EXPECT_EQ(textos(), QStringList{"Confirmação | Deseja Imprimir o DANFE ?"});
    EXPECT_EQ(w->pData, QStringLiteral("202403"));
    EXPECT_EQ(w->edt_Chave->text(), Chave);
    EXPECT_EQ(w->edt_Cnpj->text(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(w->edt_Emissao->text(), QStringLiteral("15/03/2024"));
    EXPECT_EQ(w->edt_Status->text(), QStringLiteral("100"));
    EXPECT_EQ(w->lbl_Regime->text(), QStringLiteral("Regime: Lucro Real"));
    EXPECT_GT(QFileInfo(pdf()).size(), 0);
}

TEST_F(ReimprimeNFe, RefusalsAndFilesNotFound)
{
    QByteArray entrada = le(fixture(QStringLiteral("arvore-nfe.xml")));
    entrada.replace("<tpNF>1</tpNF>", "<tpNF>0</tpNF>");
    const QString arquivoEntrada = pasta.filePath(QStringLiteral("entrada.xml"));
    ASSERT_TRUE(grava(arquivoEntrada, entrada));

    // no store chosen: every store's user searches with 00 and finds nothing
    auto w = abre();
    digita(*w, QStringLiteral("zz"), QStringLiteral("456"), QStringLiteral("1"));
    EXPECT_EQ(w->pLoja, QStringLiteral("00"));
    EXPECT_EQ(dialogs.messages(), QStringList{"Não Encontrei a Nota na nossa Base de Dados"});

    // the note's file is not in its month folder
    dialogs.clear();
    digita(*w, QStringLiteral("02"), QStringLiteral("456"), QStringLiteral("1"));
    const QString naoImportei = QStringLiteral("Velquor | Não pude importar o XML em ") + pasta.filePath(QStringLiteral("xml/"));
    EXPECT_EQ(textos(), (QStringList{naoImportei, "Velquor | Tente Localizar Manualmente, por gentileza"}));

    // found but not a note (a negative on purpose)
    ASSERT_TRUE(grava(mes() + Chave + QStringLiteral("-nfe.xml"), "<NFe><infNFe"));
    dialogs.clear();
    digita(*w, QStringLiteral("02"), QStringLiteral("456"), QStringLiteral("1"));
    EXPECT_EQ(dialogs.messages(), QStringList{"Arquivo NFe Inválido"});

    // an empty folder setting
    exec(QStringLiteral("UPDATE conf_nfe SET pathnfe = ''"));
    dialogs.clear();
    digita(*w, QStringLiteral("02"), QStringLiteral("456"), QStringLiteral("1"));
    EXPECT_EQ(textos(), (QStringList{"Velquor | Não pude importar o XML em ", "Velquor | Tente Localizar Manualmente, por gentileza"}));

    // an own entry note picked with Importa is refused
    dialogs.clear();
    dialogs.answerFile(arquivoEntrada);
    dialogs.answerYes();
    w->btnImportaClick();
    EXPECT_EQ(textos(), (QStringList{"Confirmação | Confirma Importação do XML ?",
                                     "cTpNf é 1, Nota Entrada | Tipo de Nota definido c/Entrada no Fornecedor",
                                     "Importação XML | Procedimento Cancelado"}));
    EXPECT_FALSE(w->cb_Loja->isEnabled());
    EXPECT_FALSE(QFileInfo::exists(pdf()));
}

TEST_F(ReimprimeNFe, ASupplierNoteIsPrintedAndAMissingTemplateStopsThePrint)
{
    const QString arquivo = fixture(QStringLiteral("arvore-nfe.xml"));
    QFile::remove(pasta.filePath(QStringLiteral("Relatorios/EVENTOS.fr3")));
    auto w = abre();
    dialogs.answerFile(arquivo);
    dialogs.answerYes();
    dialogs.answerYes();
    w->btnImportaClick();
    EXPECT_EQ(dialogs.messages(),
              (QStringList{"Não Achei o Modelo " + pasta.filePath(QStringLiteral("Relatorios/EVENTOS.fr3")) +
                               ", avise ao Suporte",
                           "Problemas ao Configurar o DANFE, avise ao Suporte, por gentileza"}));
    EXPECT_FALSE(QFileInfo::exists(pdf()));

    QFile::copy(QStringLiteral(VELQUOR_RESOURCES_DIR "/Relatorios/EVENTOS.fr3"),
                pasta.filePath(QStringLiteral("Relatorios/EVENTOS.fr3")));
    dialogs.clear();
    auto outra = abre();
    dialogs.answerFile(arquivo);
    dialogs.answerYes();
    dialogs.answerYes();
    outra->btnImportaClick();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();
    EXPECT_GT(QFileInfo(pdf()).size(), 0);
}
} // namespace
