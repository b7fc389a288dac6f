// Numbering, sending over the SEFAZ stand-in and storing: what NFe_Lojas, Nota and the XML folders hold after each
// answer of the authority.

#include "BaseNFeTeste.h"
#include "nfe/componente/DOVaNFeWebServices.h"
#include "invoicing/issuing/RetornoSefaz.h"
#include "nfe/model/pcnNFe.h"
#include "platform/report/Report.h"
#include "platform/sys/ProgramDir.h"
#include "support/SefazStandIn.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <atomic>
#include <chrono>
#include <thread>

using testsefaz::RespostaSefaz;
using testsefaz::SefazStandIn;

namespace
{
const QString Ns = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
const QString Protocolo = QStringLiteral("135260000012345");

RespostaSefaz corpo(const QString &texto)
{
    RespostaSefaz r;
    r.tipo = RespostaSefaz::Corpo;
    r.corpo = texto;
    return r;
}

QString protNFe(const QString &chave, const QString &cStat, const QString &xMotivo, const QString &digVal)
{
    return QStringLiteral("<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic>"
                          "<chNFe>%1</chNFe><dhRecbto>2026-12-14T10:00:00-03:00</dhRecbto><nProt>%2</nProt>"
                          "<digVal>%3</digVal><cStat>%4</cStat><xMotivo>%5</xMotivo></infProt></protNFe>")
        .arg(chave, Protocolo, digVal, cStat, xMotivo);
}

RespostaSefaz retEnvi(const QString &cStat, const QString &xMotivo, const QString &prot = {})
{
    return corpo(QStringLiteral("<retEnviNFe xmlns=\"%1\" versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4"
                                "</verAplic><cStat>%2</cStat><xMotivo>%3</xMotivo><cUF>35</cUF>"
                                "<dhRecbto>2026-12-14T10:00:00-03:00</dhRecbto>%4</retEnviNFe>")
                     .arg(Ns, cStat, xMotivo, prot));
}

RespostaSefaz retSit(const QString &chave, const QString &prot)
{
    return corpo(QStringLiteral("<retConsSitNFe xmlns=\"%1\" versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SP</verAplic>"
                                "<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo><cUF>35</cUF>"
                                "<dhRecbto>2026-12-14T11:00:00-03:00</dhRecbto><chNFe>%2</chNFe>%3</retConsSitNFe>")
                     .arg(Ns, chave, prot));
}

RespostaSefaz atrasada()
{
    RespostaSefaz r;
    r.atrasoMs = 3000;
    return r;
}

// The scripted dialogs, with a step run before each question is answered.
class DialogosComPasso : public ui::ScriptedDialogs
{
public:
    std::function<void()> antesDaPergunta;
    bool question(QWidget *parent, const QString &text, const QString &title, bool defaultYes) override
    {
        if (antesDaPergunta)
            antesDaPergunta();
        return ScriptedDialogs::question(parent, text, title, defaultYes);
    }
};

class Envio : public BaseNFeTeste
{
protected:
    void SetUp() override
    {
        BaseNFeTeste::SetUp();
        sefaz = std::make_unique<SefazStandIn>();
        sefaz->escreverTabela(home() + QStringLiteral("/DOVaNFeServicos.ini"));
        exec(QStringLiteral("INSERT INTO produtos (id_produto, descricao) VALUES (1, 'ARROZ TIPO 1'), (2, 'FEIJAO'), "
                            "(3, 'ACUCAR')"));
        exec(QStringLiteral("UPDATE lojas SET serie_atual = '001' WHERE id_loja = 1"));
        exec(QStringLiteral("INSERT INTO nfe_lojas (id_nfe, id_loja, num_nfe, serie_nfe, status) "
                            "VALUES ('01001000000123', 1, 123, 1, '100')"));
        destinatario({});
        grid.setColCount(82);
        grid.setRowCount(2);
        for (const auto &[col, v] : itemPadrao())
            grid.setCells(col, 1, v);
        ASSERT_TRUE(janela->BuscaCertificados(QStringLiteral("01")));
        janela->pSEnhaCert = QString::fromLatin1(testsefaz::certificados().senha);
        ASSERT_TRUE(janela->LeConfiguracoes(janela->DOVaNFe1)) << textos().join(u'\n').toStdString();
        janela->DOVaNFe1.SSL().CaBundle = testsefaz::certificados().caPem;
        tempoLimite(20000);
        janela->DOVaNFeDANFEFR1.MostraPreview = false;
        janela->DOVaNFeDANFEFR1.FDOVaNFeFRClass().Report().printOptions.outputFileName =
            home() + QStringLiteral("/danfe.pdf");
        EstadoEmissao e = janela->estado;
        e.tipo_nf = QStringLiteral("V");
        e.tpnf = QStringLiteral("1");
        e.natop = QStringLiteral("Venda de Mercadorias");
        e.Inf_Adic = QStringLiteral("NFe de Venda");
        e.Parc2 = {{QStringLiteral("1"), QStringLiteral("270115"), QStringLiteral("100,00")}};
        janela->DefineEstado(e);
        ASSERT_EQ(buscaDestinatario(QStringLiteral("98765432000198")), QStringLiteral("CLIENTE EXEMPLO LTDA"));
        janela->pCNPJDestinatario = janela->pDCNPJ;
        // The header totals as the send road sums them from the grid: the authority checks them against the items.
        janela->SomaGrade(grid);
        ASSERT_EQ(janela->edt_TotalNota->text(), QStringLiteral("100,00"));
    }
    void TearDown() override
    {
        sefaz.reset();
        BaseNFeTeste::TearDown();
    }

    void tempoLimite(int ms)
    {
        janela->DOVaNFe1.Configuracoes().WebServices().SetTimeOut(ms);
        janela->DOVaNFe1.SSL().TimeOut = ms;
    }

    // Numbers, builds and signs the note; the key and digest the authority's answers carry.
    void preparaNota()
    {
        ASSERT_EQ(janela->PegaNumeroNFe(QStringLiteral("01"), janela->pCNPJ, janela->pDCNPJ), 124)
            << textos().join(u'\n').toStdString();
        janela->DOVaNFe1.NotasFiscais().Clear();
        ASSERT_TRUE(janela->ConfiguraDestinatario(janela->DOVaNFe1, grid)) << textos().join(u'\n').toStdString();
        ASSERT_TRUE(janela->GerarNFe(janela->DOVaNFe1)) << textos().join(u'\n').toStdString();
        chave = janela->Publico_ChaveNFe;
        ASSERT_EQ(chave.size(), 44);
        digest = janela->DOVaNFe1.NotasFiscais()[0].NFe().signature.DigestValue;
    }
    void esperaRetorno()
    {
        dialogs.answerModal(
            [this](QDialog *d)
            {
                auto *r = qobject_cast<TfrmRetornoSefaz *>(d);
                retorno = r ? r->edt_Status->text() + u'|' + r->edt_Motivo->text() + u'|' + r->edt_Protocolo->text()
                            : QString();
                return int(QDialog::Accepted);
            });
    }

    QString linhaNFe()
    {
        return scalar(QStringLiteral("SELECT status || '|' || mensagem || '|' || coalesce(chave, '') || '|' || "
                                     "coalesce(prot_aut, '') FROM nfe_lojas WHERE id_nfe = '01001000000124'"));
    }
    QString notas() { return scalar(QStringLiteral("SELECT count(*) FROM nota")); }
    QString anoMes() const { return QStringLiteral("202612"); }
    QString erroXml() const
    {
        return home() + QStringLiteral("/xml/ErroXML/Erro-") + chave + QStringLiteral("-nfe.XML");
    }
    static QString lerArquivo(const QString &caminho)
    {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    static QString errosEsquema(TDOVaNFe &nfe, const QString &xml)
    {
        QString erro;
        const QString proc = xml.mid(xml.indexOf(QLatin1String("<nfeProc")));
        if (!nfe.SSL().Validar(proc, fixture(QStringLiteral("../schemas/nfeProc_v4.00.xsd")), erro))
            return erro.isEmpty() ? QStringLiteral("inválido") : erro;
        return {};
    }

    std::unique_ptr<SefazStandIn> sefaz;
    StringGrid grid;
    QString chave, digest, retorno;
};

TEST_F(Envio, AuthorisedNoteIsStoredAndItsRowSetTo100)
{
    preparaNota();
    sefaz->roteirizar(
        retEnvi(QStringLiteral("104"), QStringLiteral("Lote processado"),
                protNFe(chave, QStringLiteral("100"), QStringLiteral("Autorizado o uso da NF-e"), digest)));
    esperaRetorno();

    ASSERT_TRUE(janela->EnviarNFe(janela->DOVaNFe1, grid)) << textos().join(u'\n').toStdString();

    EXPECT_EQ(linhaNFe(), QStringLiteral("100|Autorizado o uso da NF-e|") + chave + u'|' + Protocolo);
    EXPECT_EQ(retorno, QStringLiteral("100|Autorizado o uso da NF-e|") + Protocolo);
    EXPECT_EQ(janela->lbl_MensagemNFe->text(), QStringLiteral("Nota Aprovada! ") + Protocolo);
    const QString cnpj = testsefaz::certificados().cnpj;
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT id_nf || '|' || chave_nfe || '|' || tipo_nf || '|' || tipo_lanc FROM nota")),
        cnpj + QStringLiteral("000000124001|") + chave + QStringLiteral("|V|N"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT inf_adic FROM nota")),
              QStringLiteral("NFe de Venda Cnpj Dest.: 98765432000198 CLIENTE EXEMPLO LTDA"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) || '|' || min(id_nfi) FROM nota_items")),
              QStringLiteral("1|") + cnpj + QStringLiteral("000000124001001"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT tipo || '|' || valor::numeric(10,2) || '|' || vencto FROM parcelas")),
              QStringLiteral("R|100.00|270115"));
    const NotaFiscal &nota = janela->DOVaNFe1.NotasFiscais()[0];
    EXPECT_EQ(errosEsquema(janela->DOVaNFe1, nota.XMLOriginal()), QString());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << textos().join(u'\n').toStdString();
    EXPECT_FALSE(QFile::exists(erroXml()));
}

TEST_F(Envio, RejectionKeepsTheRowAt000AndTheSignedNoteUnderErroXml)
{
    preparaNota();
    sefaz->roteirizar(retEnvi(QStringLiteral("104"), QStringLiteral("Lote processado"),
                              protNFe(chave, QStringLiteral("228"),
                                      QStringLiteral("Rejeicao: Data de Emissao muito atrasada (30 dias)"), digest)));

    EXPECT_FALSE(janela->EnviarNFe(janela->DOVaNFe1, grid));

    const QString motivo = QStringLiteral("Rejeicao: Data de Emissao muito atrasada (30 dias");
    EXPECT_EQ(linhaNFe(), QStringLiteral("000|") + motivo + u'|' + chave + u'|');
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Rejeição da NFe | Rejeitado p/Sefaz: ") + motivo});
    EXPECT_EQ(notas(), QStringLiteral("0"));
    const QString guardado = lerArquivo(erroXml());
    EXPECT_TRUE(guardado.contains(QStringLiteral("<infNFe Id=\"NFe") + chave)) << guardado.left(200).toStdString();
    EXPECT_TRUE(guardado.contains(QStringLiteral("<DigestValue>") + digest));
}

TEST_F(Envio, UnansweredSendIsSentAgainWithTheSameNumberOnYes)
{
    preparaNota();
    DialogosComPasso perguntas;
    int vez = 0;
    // Two sends run out of time; the third may take as long as a loaded machine needs.
    perguntas.antesDaPergunta = [&]
    {
        if (++vez == 2)
            tempoLimite(20000);
    };
    tempoLimite(300);
    sefaz->roteirizar(atrasada());
    sefaz->roteirizar(atrasada());
    sefaz->roteirizar(
        retEnvi(QStringLiteral("104"), QStringLiteral("Lote processado"),
                protNFe(chave, QStringLiteral("100"), QStringLiteral("Autorizado o uso da NF-e"), digest)));
    perguntas.answerYes();
    perguntas.answerYes();
    perguntas.answerModal([](QDialog *) { return int(QDialog::Accepted); });

    ASSERT_TRUE(janela->EnviarNFe(janela->DOVaNFe1, grid));

    EXPECT_EQ(sefaz->pedidos().size(), 3);
    for (const auto &p : sefaz->pedidos())
        EXPECT_TRUE(p.corpo.contains(QStringLiteral("<infNFe Id=\"NFe") + chave));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM nfe_lojas")), QStringLiteral("2"));
    EXPECT_EQ(notas(), QStringLiteral("1"));
    EXPECT_EQ(linhaNFe(), QStringLiteral("100|Autorizado o uso da NF-e|") + chave + u'|' + Protocolo);
    QStringList perguntasFeitas;
    for (const auto &s : perguntas.shown())
        if (s.what == ui::ScriptedDialogs::Shown::Question)
            perguntasFeitas << s.text;
    EXPECT_EQ(perguntasFeitas,
              QStringList(2, QStringLiteral("Sefaz não Respondeu, Gostaria de Tentar Transmitir Novamente ?")));
}

TEST_F(Envio, UnansweredSendDeclinedIsRecoveredByAQueryOfItsKey)
{
    // The component keeps the signed note in its folder: that file is the one moved aside.
    janela->DOVaNFe1.Configuracoes().Arquivos().Salvar = true;
    preparaNota();
    const QString salvo = janela->DOVaNFe1.NotasFiscais()[0].CalcularNomeArquivoCompleto();
    ASSERT_TRUE(QFile::exists(salvo));
    tempoLimite(300);
    sefaz->roteirizar(atrasada());
    dialogs.answerNo();

    EXPECT_FALSE(janela->EnviarNFe(janela->DOVaNFe1, grid));

    EXPECT_EQ(linhaNFe(), QStringLiteral("000|Connection Time Out|") + chave + u'|');
    EXPECT_EQ(notas(), QStringLiteral("0"));
    ASSERT_TRUE(QFile::exists(erroXml()));
    EXPECT_FALSE(QFile::exists(salvo));

    // The key in the row and the kept XML are enough to ask the authority what became of the note.
    tempoLimite(20000);
    const QString chaveDaLinha = scalar(QStringLiteral("SELECT chave FROM nfe_lojas WHERE id_nfe = '01001000000124'"));
    TNotasFiscais &lista = janela->DOVaNFe1.NotasFiscais();
    lista.Clear();
    ASSERT_TRUE(lista.LoadFromFile(erroXml()));
    ASSERT_EQ(lista[0].NumID(), chaveDaLinha);
    sefaz->roteirizar(retSit(chaveDaLinha, protNFe(chaveDaLinha, QStringLiteral("100"),
                                                   QStringLiteral("Autorizado o uso da NF-e"), digest)));
    ASSERT_TRUE(janela->DOVaNFe1.Consultar());
    EXPECT_TRUE(lista[0].Confirmada());
    EXPECT_EQ(lista[0].NFe().procNFe.nProt, Protocolo);
}

TEST_F(Envio, DuplicateAnswerQueriesTheKeyAndStoresTheAuthorisedNoteOnce)
{
    preparaNota();
    sefaz->roteirizar(
        retEnvi(QStringLiteral("204"), QStringLiteral("Rejeição: Duplicidade de NF-e [nRec:351000000012345]")));
    sefaz->roteirizar(
        retSit(chave, protNFe(chave, QStringLiteral("100"), QStringLiteral("Autorizado o uso da NF-e"), digest)));
    esperaRetorno();

    ASSERT_TRUE(janela->EnviarNFe(janela->DOVaNFe1, grid)) << textos().join(u'\n').toStdString();

    EXPECT_EQ(sefaz->pedidos().size(), 2);
    EXPECT_TRUE(sefaz->pedidos().last().corpo.contains(QStringLiteral("<consSitNFe")));
    EXPECT_EQ(notas(), QStringLiteral("1"));
    EXPECT_EQ(linhaNFe(), QStringLiteral("100|Autorizado o uso da NF-e|") + chave + u'|' + Protocolo);
    const QString nome = anoMes() + u'/' + chave + QStringLiteral("-01.XML");
    for (const QString &copia : {home() + QStringLiteral("/xml/") + nome, home() + QStringLiteral("/XML/") + nome})
        EXPECT_EQ(errosEsquema(janela->DOVaNFe1, lerArquivo(copia)), QString()) << copia.toStdString();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << textos().join(u'\n').toStdString();

    // The same note answered as a duplicate again: ins_Nota_001 refuses it, and the row stays authorised.
    dialogs.clear();
    sefaz->roteirizar(retEnvi(QStringLiteral("204"), QStringLiteral("Rejeição: Duplicidade de NF-e")));
    sefaz->roteirizar(
        retSit(chave, protNFe(chave, QStringLiteral("100"), QStringLiteral("Autorizado o uso da NF-e"), digest)));
    esperaRetorno();
    ASSERT_TRUE(janela->EnviarNFe(janela->DOVaNFe1, grid));
    EXPECT_EQ(notas(), QStringLiteral("1"));
    EXPECT_EQ(linhaNFe(), QStringLiteral("100|Autorizado o uso da NF-e|") + chave + u'|' + Protocolo);
    const QString id = testsefaz::certificados().cnpj + QStringLiteral("000000124001");
    EXPECT_EQ(
        textos(),
        (QStringList{QStringLiteral("Gravação da Nota | Nota já cadastrada: ") + id,
                     QStringLiteral("Inclusão NFe | A Nota Foi Aprovada na Receita, Exclua, por Gentileza pois não "
                                    "Gravou no Banco de Dados"),
                     QStringLiteral("Gravação da Nota no Banco de Dados | CUIDADO: Nota não Gravada em nosso Banco de "
                                    "Dados"),
                     QStringLiteral("Gravação da Nota no Banco de Dados | ATENÇÃO: Execute a Rotina de Recuperação "
                                    "de XML p/Banco de dados ou Cancele a NFe"),
                     QStringLiteral(" Retorno NFe - Sefaz | TfrmRetornoSefaz")}));
}

TEST_F(Envio, DuplicateAnswerWhoseQueryFindsNoNoteKeepsTheQueryAnswer)
{
    preparaNota();
    const QString naoConsta = QStringLiteral("Rejeicao: NF-e nao consta na base de dados da SEFAZ");
    sefaz->roteirizar(retEnvi(QStringLiteral("204"), QStringLiteral("Rejeição: Duplicidade de NF-e")));
    sefaz->roteirizar(corpo(QStringLiteral("<retConsSitNFe xmlns=\"%1\" versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SP"
                                           "</verAplic><cStat>217</cStat><xMotivo>%2</xMotivo><cUF>35</cUF><dhRecbto>"
                                           "2026-12-14T11:00:00-03:00</dhRecbto><chNFe>%3</chNFe></retConsSitNFe>")
                                .arg(Ns, naoConsta, chave)));

    EXPECT_FALSE(janela->EnviarNFe(janela->DOVaNFe1, grid));

    EXPECT_EQ(textos(), QStringList{QStringLiteral("Consulta NFe na Sefaz | Erro ao Consultar NFe: ") + naoConsta});
    EXPECT_EQ(linhaNFe(), QStringLiteral("217|") + naoConsta + u'|' + chave + u'|');
    EXPECT_EQ(notas(), QStringLiteral("0"));
    EXPECT_TRUE(QFile::exists(erroXml()));
}

TEST_F(Envio, ConnectionFailureAsksToSendAgain)
{
    preparaNota();
    sefaz.reset();
    dialogs.answerNo();

    EXPECT_FALSE(janela->EnviarNFe(janela->DOVaNFe1, grid));

    ASSERT_EQ(dialogs.shown().size(), 1) << textos().join(u'\n').toStdString();
    EXPECT_EQ(dialogs.shown()[0].text,
              QStringLiteral("Sefaz não Respondeu, Gostaria de Tentar Transmitir Novamente ?"));
    EXPECT_TRUE(linhaNFe().startsWith(QStringLiteral("000|Não foi possível conectar ao servidor.")))
        << linhaNFe().toStdString();
    EXPECT_TRUE(QFile::exists(erroXml()));
}

TEST_F(Envio, MissingDanfeTemplateSendsNothing)
{
    preparaNota();
    const QString modelo = home() + QStringLiteral("/Relatorios/DANFeRetrato.fr3");
    QFile::remove(modelo);

    EXPECT_FALSE(janela->EnviarNFe(janela->DOVaNFe1, grid));

    EXPECT_EQ(dialogs.messages(),
              (QStringList{QStringLiteral("Não Achei o Modelo ") + modelo + QStringLiteral(", avise ao Suporte"),
                           QStringLiteral("Erro ao Configurar o Danfe")}));
    EXPECT_TRUE(sefaz->pedidos().isEmpty());
    EXPECT_EQ(linhaNFe(), QStringLiteral(" |Enviando...|| "));
}

TEST_F(Envio, RefusedStoringWarnsTwiceAndTheRowIsStill100)
{
    grid.setCells(0, 1, QStringLiteral("999"));
    preparaNota();
    sefaz->roteirizar(
        retEnvi(QStringLiteral("104"), QStringLiteral("Lote processado"),
                protNFe(chave, QStringLiteral("100"), QStringLiteral("Autorizado o uso da NF-e"), digest)));
    esperaRetorno();

    EXPECT_TRUE(janela->EnviarNFe(janela->DOVaNFe1, grid));

    EXPECT_EQ(notas(), QStringLiteral("0"));
    EXPECT_EQ(linhaNFe(), QStringLiteral("100|Autorizado o uso da NF-e|") + chave + u'|' + Protocolo);
    EXPECT_EQ(
        dialogs.messages(),
        (QStringList{QStringLiteral("Produto não cadastrado do item 1: 999"),
                     QStringLiteral("A Nota Foi Aprovada na Receita, Exclua, por Gentileza pois não Gravou no Banco "
                                    "de Dados"),
                     QStringLiteral("CUIDADO: Nota não Gravada em nosso Banco de Dados"),
                     QStringLiteral("ATENÇÃO: Execute a Rotina de Recuperação de XML p/Banco de dados ou Cancele a "
                                    "NFe")}));
    EXPECT_EQ(retorno, QStringLiteral("100|Autorizado o uso da NF-e|") + Protocolo);
}

TEST_F(Envio, InvalidNoteLeavesTheRowAt000WithTheValidationText)
{
    ASSERT_EQ(janela->PegaNumeroNFe(QStringLiteral("01"), janela->pCNPJ, janela->pDCNPJ), 124);
    grid.setCells(28, 1, QStringLiteral("1"));
    janela->DOVaNFe1.NotasFiscais().Clear();
    ASSERT_TRUE(janela->ConfiguraDestinatario(janela->DOVaNFe1, grid));

    EXPECT_FALSE(janela->GerarNFe(janela->DOVaNFe1));

    const QStringList t = textos();
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(t[0], QStringLiteral("Erro na NFe | Erro de Assinatura / Validação XML da NFe"));
    const QString inicio = QStringLiteral("Falha na validação dos dados da nota: 124");
    EXPECT_TRUE(t[1].startsWith(QStringLiteral("Erro de Validação da NFe | ") + inicio)) << t[1].toStdString();
    const QString linha = linhaNFe();
    EXPECT_TRUE(linha.startsWith(QStringLiteral("000|") + inicio)) << linha.toStdString();
    EXPECT_TRUE(linha.endsWith(u'|' + janela->Publico_ChaveNFe + u'|')) << linha.toStdString();
}

TEST_F(Envio, NumberingReservesTheNextNumberOnceAndRefusesAClash)
{
    // Another window reserves 124 and has not committed yet: this one reads 123 too, and its insert waits, then fails.
    std::atomic<bool> reservado{false};
    std::thread outro(
        [&]
        {
            db::DbConnection c;
            c.setParams(database->params());
            c.open();
            c.startTransaction();
            c.execScript(QStringLiteral("INSERT INTO nfe_lojas (id_nfe, id_loja, num_nfe, serie_nfe, status) "
                                        "VALUES ('01001000000124', 1, 124, 1, ' ')"));
            reservado = true;
            db::DbConnection olho;
            olho.setParams(database->params());
            olho.open();
            for (int i = 0; i < 3000; ++i)
            {
                db::DbQuery q(&olho);
                q.setSql(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock' "
                                        "AND datname = current_database()"));
                q.Open();
                if (q.Fields(0).AsInteger() > 0)
                    break;
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            c.commit();
        });
    while (!reservado)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));

    EXPECT_EQ(janela->PegaNumeroNFe(QStringLiteral("01"), janela->pCNPJ, janela->pDCNPJ), -1);
    outro.join();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Erro de INSERT no Banco de Dados | Erro de Gravação Tabela NFe "
                                                   "Lojas,Tente Novamente")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(id_nfe || ':' || status, ',' ORDER BY id_nfe) FROM nfe_lojas")),
              QStringLiteral("01001000000123:100,01001000000124: "));

    // The next reservation goes on after the highest one.
    dialogs.clear();
    EXPECT_EQ(janela->PegaNumeroNFe(QStringLiteral("01"), janela->pCNPJ, janela->pDCNPJ), 125);
    EXPECT_EQ(janela->Public_Chave_id_NFeLoja, QStringLiteral("01001000000125"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT cnpj_loja || '|' || cnpj_dest || '|' || mensagem || '|' || status || '|' "
                                    "|| data_ocor FROM nfe_lojas WHERE id_nfe = '01001000000125'")),
              testsefaz::certificados().cnpj + QStringLiteral("|98765432000198|Enviando...| |261231"));

    // A series without any row.
    dialogs.clear();
    exec(QStringLiteral("UPDATE lojas SET serie_atual = '002' WHERE id_loja = 1"));
    EXPECT_EQ(janela->PegaNumeroNFe(QStringLiteral("01"), janela->pCNPJ, janela->pDCNPJ), -1);
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("Emissão de NFe | CUIDADO: Peça para Manutenção Parametrizar o "
                                                    "Número Inicial/Série da NFe dessa Loja"),
                                     QStringLiteral("Acesso a Tabela NFe_Lojas | Não foi possível Acessar a Tabela de "
                                                    "NFe, pode ser conexão. Tente novamente, por favor")}));
}

TEST_F(Envio, ItemAndInstallmentTexts)
{
    janela->pnNota = 7;
    janela->pnSerie = 1;
    janela->Public_Loja = QStringLiteral("01");
    grid.setRowCount(4);
    for (int linha : {2, 3})
        for (const auto &[col, v] : itemPadrao())
            grid.setCells(col, linha, v);
    grid.setCells(0, 2, QStringLiteral("2"));
    grid.setCells(41, 2, QString());
    grid.setCells(45, 2, QStringLiteral("06"));
    grid.setCells(0, 3, QStringLiteral("3"));
    for (int col : {7, 30})
        grid.setCells(col, 3, QStringLiteral("51"));
    grid.setCells(13, 3, QStringLiteral("100"));
    grid.setCells(14, 3, QStringLiteral("18"));
    grid.setCells(62, 3, QStringLiteral("33,33"));

    const QStringList campos = janela->GeraItens(grid).split(u'|');
    ASSERT_EQ(campos.size(), 258);
    const auto campo = [&](int registro, int n) { return campos[(registro - 1) * 86 + n - 1]; };
    EXPECT_EQ(campo(1, 1), testsefaz::certificados().cnpj + QStringLiteral("000000007001001"));
    EXPECT_EQ(campo(3, 7), QStringLiteral("003"));
    EXPECT_EQ(campo(1, 52), QStringLiteral("01"));
    EXPECT_EQ(campo(2, 52), QStringLiteral("06")) << "an empty PIS CST takes the COFINS one";
    EXPECT_EQ(campo(1, 42) + u'/' + campo(1, 43) + u'/' + campo(1, 44) + u'/' + campo(1, 34),
              QStringLiteral("0/0/0/18"));
    EXPECT_EQ(campo(3, 42) + u'/' + campo(3, 43) + u'/' + campo(3, 44) + u'/' + campo(3, 34),
              QStringLiteral("33.33/6/18/12"));
    EXPECT_EQ(campo(1, 54), QStringLiteral("1.65"));
    EXPECT_EQ(campo(1, 86), QStringLiteral("200001"));

    janela->Public_Condicao = -1;
    sessao().nomeUsuario = QStringLiteral("JOAQUINA DE ALMEIDA FERNANDES SILVA").left(30);
    janela->estado.Parc2 = {{QStringLiteral("1"), QStringLiteral("270115"), QStringLiteral("50,5")},
                            {QStringLiteral("2"), QStringLiteral("270215"), QStringLiteral("49,5")}};
    const QStringList parcelas = janela->GeraTripaParc().split(u'|');
    ASSERT_EQ(parcelas.size(), 38);
    EXPECT_EQ(parcelas.mid(0, 7), (QStringList{QStringLiteral("R"), QStringLiteral("98765432000198"),
                                               QStringLiteral("000000007"), QStringLiteral("001"), QStringLiteral("01"),
                                               QStringLiteral("270115"), QStringLiteral("50.5")}));
    EXPECT_EQ(parcelas[16], QStringLiteral("JOAQUINA DE ALMEIDA FERNA"));
    EXPECT_EQ(parcelas[18], QStringLiteral("1"));
    EXPECT_EQ(parcelas[37], QStringLiteral("1"));
    EXPECT_EQ(janela->Public_Condicao, 1);

    janela->estado.Parc2.clear();
    EXPECT_EQ(janela->GeraTripaParc(), QString());
}
} // namespace
