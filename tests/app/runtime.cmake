mirelto_add_qtest(tst_conversions SOURCES tst_conversions.cpp LIBS Mirelto::Runtime)
mirelto_add_qtest(tst_runtimeservices SOURCES tst_runtimeservices.cpp LIBS Mirelto::Runtime Mirelto::TestSupport)
