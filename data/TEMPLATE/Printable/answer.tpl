<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta name="generator" content="Tavrik">
<meta name="description" content=":metadescription:">
<meta name="keywords" content=":metakeywords:">
<title>:question: - :title:</title>
<link rel="stylesheet" href="tavrik-print.css">
</head>
<body>
<header>
<p class="meta">:title:</p>
<h1>:question:</h1>
</header>
<main>
:answer:
</main>
<footer>
<p class="meta">Last changed :editdate:</p>
<nav class="pager" aria-label="More questions">
<a href=":previousanswer:" rel="prev">Previous</a>
<a href=":mainfaq:#questions">All questions</a>
<a href=":nextanswer:" rel="next">Next</a>
</nav>
</footer>
</body>
</html>
