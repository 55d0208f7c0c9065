# print dialog tests
