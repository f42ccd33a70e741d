<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta name="generator" content="Tavrik">
<meta name="description" content=":metadescription:">
<meta name="keywords" content=":metakeywords:">
<title>:title:</title>
<link rel="stylesheet" href="tavrik-print.css">
</head>
<body>
<header>
<h1>:heading:</h1>
<p class="meta">Updated :date: &middot; :totalpages: questions</p>
</header>
<main id="questions">
<START>
<p class="question"><a href=":answerhtmlfile:">:question:</a></p>
<END>
</main>
<footer>
<p><a href=":homepage:">:homepage.linktext:</a></p>
</footer>
</body>
</html>
