# print and page setup dialog tests
mirelto_add_qtest(tst_commondialog_print
    SOURCES tst_commondialog_print.cpp tst_printerobjects.h
    LIBS Mirelto::Dialogs Mirelto::TestSupport)
mirelto_add_qtest(tst_commondialog_pagesetup
    SOURCES tst_commondialog_pagesetup.cpp tst_printerobjects.h
    LIBS Mirelto::Dialogs Mirelto::TestSupport)
mirelto_add_qtest(tst_printlayer SOURCES tst_printlayer.cpp LIBS Mirelto::Dialogs)
mirelto_add_qtest(tst_qtprintdialogs
    SOURCES tst_qtprintdialogs.cpp tst_printerobjects.h tst_qttranslation.h
    LIBS Mirelto::Dialogs)
# A dialog that never opens would leave its test waiting.
set_tests_properties(tst_qtprintdialogs PROPERTIES TIMEOUT 120)
